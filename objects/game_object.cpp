// The sprite's quad: built by Intialize, re-textured by SetTextureCoords.
#include "objects/game_object.h"

namespace {
// White with alpha 0: the sheet supplies colour and transparency.
constexpr uint32_t kQuadColour = 0x00FFFFFF;
}  // namespace

// Corners 0 and 3 share TexX and corners 0 and 1 share TexY, so u follows x and v follows y, which
// the device's rectangle path requires.
void GameObject::SetTextureCoords(float TexX, float TexY, float TexToX, float TexToY) {
  Vertices_[0].tu = TexX;
  Vertices_[0].tv = TexY;
  Vertices_[1].tu = TexToX;
  Vertices_[1].tv = TexY;
  Vertices_[2].tu = TexToX;
  Vertices_[2].tv = TexToY;
  Vertices_[3].tu = TexX;
  Vertices_[3].tv = TexToY;
}

void GameObject::Intialize(float X, float Y, float Width, float Height, float TexFromX,
                           float TexFromY, float TexToX, float TexToY, int32_t SheetNo) {
  X_ = X;
  Y_ = Y;
  Width_ = Width;
  Height_ = Height;
  SetTextureCoords(TexFromX, TexFromY, TexToX, TexToY);
  BuildQuad();
  SheetNo_ = SheetNo;
}

void GameObject::BuildQuad() {
  // Width_ and Height_ are half extents, as in Collide: a Width of 16 spans x from -16 to +16. The
  // corner order must match SetTextureCoords.
  const float corners[4][2] = {
      {-Width_, -Height_}, {+Width_, -Height_}, {+Width_, +Height_}, {-Width_, +Height_}};
  for (int i = 0; i < 4; ++i) {
    Vertices_[i].x = corners[i][0];
    Vertices_[i].y = corners[i][1];
    // Copied here, so a later Z() call reaches the vertices only at the next Intialize.
    Vertices_[i].z = Z_;
    Vertices_[i].color = kQuadColour;
  }
}
