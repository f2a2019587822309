// One corner of a drawn quad, laid out exactly as the device reads it: position, diffuse and
// specular colour, texture coordinates. Sprites and bars both use it.
#pragma once

#include <cstdint>

struct Vertex {
  float x = 0, y = 0, z = 0;
  uint32_t color = 0;
  uint32_t specular = 0;
  float tu = 0, tv = 0;
};

static_assert(sizeof(Vertex) == 28, "the device reads vertices with a stride of 28 bytes");
