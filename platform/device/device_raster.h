// The device's two ways of filling the back buffer: the fast path for a screen-aligned
// rectangle (every sprite and bar of the game) and the general path for any triangle.
//
// Fill convention (both paths): a pixel is covered when its centre (x + 0.5, y + 0.5) lies
// inside the shape. A centre exactly on an edge belongs to the shape only when that edge is a
// top edge (horizontal, the shape below it) or a left edge (the shape to its right). So the two
// triangles of a quad share their diagonal without blending a pixel twice or leaving a gap, and
// a rectangle covers columns ceil(x0 - 0.5) .. ceil(x1 - 0.5) - 1, rows likewise.
#pragma once

#include <cstdint>

#include "platform/device/device.h"

namespace device_raster {

// A rectangle on screen, x0 < x1 and y0 < y1 in pixels, with u linear in x and v in y:
// (u0, v0) at (x0, y0) and (u1, v1) at (x1, y1). One diffuse colour for all of it.
struct ScreenRect {
  float X0, Y0, X1, Y1;
  float U0, V0, U1, V1;
  uint32_t Diffuse;
};

// A vertex after world x view x projection, before the divide by w; colour channels 0..255.
struct ClipVertex {
  float X, Y, Z, W;
  float U, V;
  float A, R, G, B;
};

// Which vector units the rectangle fast path may use: the widest this processor has, or only
// those every processor of its kind has. Both draw the same pixels; the choice is for tests.
enum class VectorUnits { Widest, Baseline };

// True when this processor has wider vector units than the baseline that the fast path uses.
bool HasWideVectorUnits();

// Fills a rectangle into the 800 x 600 back buffer; texture nullptr draws the diffuse colour.
void FillRect(uint32_t* pixels, const ScreenRect& rect, const Texture* texture, bool blend,
              VectorUnits units = VectorUnits::Widest);

// The same fill in plain per-pixel code, with none of the fast path's vector arithmetic or
// passing over of transparent and opaque texels: the reference the fast path is tested against.
void FillRectPlain(uint32_t* pixels, const ScreenRect& rect, const Texture* texture, bool blend);

// Clips a triangle at the near plane, culls it when it runs counter-clockwise on screen, and
// fills what is left with perspective-correct texture coordinates and colours.
void DrawTriangle(uint32_t* pixels, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                  const Texture* texture, bool blend);

}  // namespace device_raster
