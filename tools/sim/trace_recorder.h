// The recorder the simulator attaches to the drawing services: it turns each report into its
// trace record, adding the frame number from the host and the phase from the form.
#pragma once

#include "platform/headless/headless_host.h"
#include "platform/recorder.h"
#include "tools/sim/trace_writer.h"

class TraceRecorder : public Recorder {
 public:
  // gameStarted is the form's GameStarted: the F record says T while it is False, G after.
  TraceRecorder(TraceWriter& writer, const HeadlessHost& host, const bool& gameStarted)
      : Writer_(writer), Host_(host), GameStarted_(gameStarted) {}

  void FrameBegins() override { Writer_.Frame(Host_.Frame(), GameStarted_); }
  void Object(const GameObject& obj) override { Writer_.Object(obj); }
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour) override {
    Writer_.Bar(BarX, BarY, MaxValue, Value, HalfHeight, HalfWidth, Colour);
  }
  void Text(bool large, float TextX, float TextY, std::string_view text, uint32_t Colour) override {
    Writer_.Text(large, TextX, TextY, Colour, text);
  }
  void Keyboard(bool escapeDown) override { Writer_.Keyboard(escapeDown); }

 private:
  TraceWriter& Writer_;
  const HeadlessHost& Host_;
  const bool& GameStarted_;
};
