// The picture of a frame: the camera, sprites, bars and texts on the software device.
#include "services/pixel_sink.h"

#include <cmath>
#include <string>

#include "objects/game_object.h"
#include "objects/round_half_even.h"
#include "platform/errors.h"
#include "services/font_sizes.h"

namespace {
// A real rounded to the nearest whole pixel, halves to even.
int RoundToPixel(float value) {
  return RoundHalfEven(value);
}
}  // namespace

PixelSink::PixelSink(GlyphLoader& glyphs)
    : SmallFont_(glyphs, kSmallFontPixels), LargeFont_(glyphs, kLargeFontPixels) {
  Device_.SetAlphaBlend(true);
  // The field of view comes from 3.14, not pi, and the square view is stretched over 4:3.
  const Matrix projection =
      MatrixPerspectiveFovLH(static_cast<float>(3.14 / 4), 1.0f, 0.01f, 1000.0f);
  Device_.SetTransform(TransformState::Projection, projection);
}

void PixelSink::FrameBegins(uint32_t clearColour) {
  // The camera never moves: it looks from z 1000 at the origin with y growing downwards.
  const Matrix view = MatrixLookAtLH({0, 0, 1000}, {0, 0, 0}, {0, -1, 0});
  Device_.SetTransform(TransformState::View, view);
  Device_.Clear(clearColour);
  Device_.BeginScene();
}

void PixelSink::Object(const GameObject& obj, const TextureTable& textures) {
  const Matrix world = MatrixMultiply(MatrixIdentity(), MatrixTranslation(obj.X(), obj.Y(), 0));
  Device_.SetTransform(TransformState::World, world);
  // The object's sheet is bound and its quad drawn as a triangle fan.
  const int32_t sheet = obj.SheetNo();
  if (sheet < 0 || sheet >= static_cast<int32_t>(textures.size())) {
    throw RuntimeError("Subscript out of range (texture sheet " + std::to_string(sheet) + ")");
  }
  Device_.SetTexture(0, textures[static_cast<size_t>(sheet)]);
  Device_.DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, obj.Vertices().data(), sizeof(Vertex));
}

void PixelSink::Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight,
                    float HalfWidth, uint32_t Colour) {
  if (MaxValue == 0) return;  // DX8 stops the run right after
  const float scale = HalfWidth / MaxValue;
  const float twice = 2 * Value;
  const float end = scale * twice - HalfWidth;
  Vertex quad[4] = {};
  quad[0].x = -HalfWidth;
  quad[0].y = -HalfHeight;
  quad[1].x = end;
  quad[1].y = -HalfHeight;
  quad[2].x = end;
  quad[2].y = +HalfHeight;
  quad[3].x = -HalfWidth;
  quad[3].y = +HalfHeight;
  for (Vertex& v : quad) {
    v.z = 10;
    v.color = Colour;
  }
  // Vertex depth 10 and a translation of -10 put the bar at world depth 0.
  const Matrix world = MatrixMultiply(MatrixIdentity(), MatrixTranslation(BarX, BarY, -10));
  Device_.SetTransform(TransformState::World, world);
  Device_.SetTexture(0, nullptr);
  Device_.SetAlphaBlend(false);
  Device_.DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad, sizeof(Vertex));
  Device_.SetAlphaBlend(true);
}

void PixelSink::Text(TextSize size, float TextX, float TextY, std::string_view text,
                     uint32_t Colour) {
  const Font& font = size == TextSize::Large ? LargeFont_ : SmallFont_;
  const TextRect rect{RoundToPixel(TextX), RoundToPixel(TextY), RoundToPixel(TextX + 500),
                      RoundToPixel(TextY + 50)};
  font.DrawText(Device_.BackBuffer(), Device::BackBufferWidth, Device::BackBufferHeight, rect, text,
                Colour);
}

void PixelSink::FrameEnds(const FrameEnd&) {
  Device_.EndScene();
}

Picture PixelSink::FinishedPicture() const {
  return {Device_.BackBuffer(), Device::BackBufferWidth, Device::BackBufferHeight};
}
