// GameObject: one sprite of the game (ship, shot, enemy, power-up, star, title picture).
// It keeps its quad ready for drawing; X and Y are applied as the world translation at draw time,
// by whoever draws it (the pixel sink).
#pragma once

#include <array>
#include <cstdint>

#include "platform/device/vertex.h"

class GameObject {
 public:
  float Width() const { return Width_; }
  void Width(float inme) { Width_ = inme; }
  float Height() const { return Height_; }
  void Height(float inme) { Height_ = inme; }
  void Z(float inme) { Z_ = inme; }
  float Z() const { return Z_; }
  void X(float inme) { X_ = inme; }
  float X() const { return X_; }
  void Y(float inme) { Y_ = inme; }
  float Y() const { return Y_; }
  void Angle(float inme) { Angle_ = inme; }
  float Angle() const { return Angle_; }
  int32_t SheetNo() const { return SheetNo_; }

  // Texture coordinates of the four corners: (TexX, TexY) upper left, (TexToX, TexToY) lower
  // right. Both pairs are places on the sheet, not a place and a size.
  void SetTextureCoords(float TexX, float TexY, float TexToX, float TexToY);

  // Places, sizes and textures the object and rebuilds its quad. Z and Angle keep their values.
  void Intialize(float X, float Y, float Width, float Height, float TexFromX, float TexFromY,
                 float TexToX, float TexToY, int32_t SheetNo);

  const std::array<Vertex, 4>& Vertices() const { return Vertices_; }

 private:
  void BuildQuad();

  float X_ = 0, Y_ = 0, Width_ = 0, Height_ = 0, Angle_ = 0, Z_ = 0;
  int32_t SheetNo_ = 0;
  std::array<Vertex, 4> Vertices_{};
};
