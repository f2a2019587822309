// DrawSink: where the drawing services send a frame. DX8 hands every drawing call to each
// attached sink in the order they were attached: the pixel sink draws the picture, the
// simulator's recorder writes the trace, the tests' draw log keeps every call. A later GPU
// path, or an observer of what the game draws, is one more sink.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/device/device.h"

class GameObject;

enum class TextSize { Small, Large };

// What the end of a frame carries besides the draws.
struct FrameEnd {
  bool EscapeDown = false;  // Escape in the keyboard snapshot the frame has just taken
};

// A finished picture: Width x Height pixels 0xAARRGGBB, row by row from the top.
struct Picture {
  const uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
};

class DrawSink {
 public:
  virtual ~DrawSink() = default;

  // A frame begins, before the frame's input is read; clearColour is the background.
  virtual void FrameBegins(uint32_t clearColour) = 0;
  // A sprite at its X and Y; textures is the table its sheet number indexes.
  virtual void Object(const GameObject& obj, const TextureTable& textures) = 0;
  // A bar; one with MaxValue 0 is reported, then DX8 stops the run (division by zero), so a
  // sink draws nothing for it.
  virtual void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight,
                   float HalfWidth, uint32_t Colour) = 0;
  virtual void Text(TextSize size, float TextX, float TextY, std::string_view text,
                    uint32_t Colour) = 0;
  // The frame is finished, its keyboard snapshot taken; the host shows it next.
  virtual void FrameEnds(const FrameEnd& end) = 0;

  // The picture this sink has made of the finished frame, for the host to show; a sink that
  // makes none (or shows its own) leaves it empty.
  virtual Picture FinishedPicture() const { return {}; }
};
