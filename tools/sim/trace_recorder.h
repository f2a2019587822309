// The drawing sink the simulator attaches to the drawing services: it turns each call into its
// trace record, adding the frame number from the host and the phase from the form.
#pragma once

#include "platform/headless/headless_host.h"
#include "platform/services/draw_sink.h"
#include "tools/sim/trace_writer.h"

class TraceRecorder : public DrawSink {
 public:
  // gameStarted is the form's GameStarted: the F record says T while it is False, G after.
  TraceRecorder(TraceWriter& writer, const HeadlessHost& host, const bool& gameStarted)
      : Writer_(writer), Host_(host), GameStarted_(gameStarted) {}

  void FrameBegins(uint32_t) override { Writer_.Frame(Host_.Frame(), GameStarted_); }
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

 private:
  TraceWriter& Writer_;
  const HeadlessHost& Host_;
  const bool& GameStarted_;
};
