// The drawing sink that writes the trace: attached to the drawing services beside the picture,
// it turns each call into its trace record, numbering the frames it sees begin and taking the
// phase from the form. The simulator and the game attach the same one.
#pragma once

#include <cstdint>

#include "replay/trace_writer.h"
#include "services/draw_sink.h"

class TraceRecorder : public DrawSink {
 public:
  // gameStarted is the form's GameStarted: the F record says T while it is False, G after.
  TraceRecorder(TraceWriter& writer, const bool& gameStarted)
      : Writer_(writer), GameStarted_(gameStarted) {}

  void FrameBegins(uint32_t) override { Writer_.Frame(++Frame_, GameStarted_); }
  void Object(const GameObject& obj, const TextureTable&) override { Writer_.Object(obj); }
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour) override {
    Writer_.Bar(BarX, BarY, MaxValue, Value, HalfHeight, HalfWidth, Colour);
  }
  void Text(TextSize size, float TextX, float TextY, std::string_view text,
            uint32_t Colour) override {
    Writer_.Text(size == TextSize::Large, TextX, TextY, Colour, text);
  }
  void FrameEnds(const FrameEnd& end) override { Writer_.Keyboard(end.EscapeDown); }

  // Frames begun so far: the number of the frame under way.
  int32_t Frame() const { return Frame_; }

 private:
  TraceWriter& Writer_;
  const bool& GameStarted_;
  int32_t Frame_ = 0;
};
