// PixelSink: the drawing sink that makes the picture. Sprites and bars go through the software
// device under the game's fixed camera; texts are drawn by the two fonts straight into its back
// buffer. DX8 has the host show the finished back buffer.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/device/device.h"
#include "platform/device/matrix.h"
#include "services/draw_sink.h"
#include "services/font.h"
#include "services/glyph_loader.h"

class PixelSink : public DrawSink {
 public:
  // Makes the two fonts through glyphs and sets the projection. Throws PlatformError when no
  // usable face is found.
  explicit PixelSink(GlyphLoader& glyphs);

  // Sets the camera, clears the back buffer and opens the scene.
  void FrameBegins(uint32_t clearColour) override;
  void Object(const GameObject& obj, const TextureTable& textures) override;
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour) override;
  // Left/top aligned in a rectangle of 500 x 50 pixels from the rounded text position.
  void Text(TextSize size, float TextX, float TextY, std::string_view text,
            uint32_t Colour) override;
  // Closes the scene.
  void FrameEnds(const FrameEnd& end) override;
  Picture FinishedPicture() const override;

  Device& Dev() { return Device_; }
  const Device& Dev() const { return Device_; }

 private:
  Device Device_;
  Font SmallFont_;
  Font LargeFont_;
};
