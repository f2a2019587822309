// ForwardingHost: a host that passes every call on to another host. The hosts that stand
// between the game and the real one (the shell, the recorder of real play, a replay's input)
// derive from it and override only the calls they have something to add to.
#pragma once

#include <string>

#include "services/host.h"

class ForwardingHost : public Host {
 public:
  explicit ForwardingHost(Host& inner) : Inner_(inner) {}

  void OpenWindow() override { Inner_.OpenWindow(); }
  void Show() override { Inner_.Show(); }
  std::string ProgramFolder() override { return Inner_.ProgramFolder(); }
  uint32_t GetTickCount() override { return Inner_.GetTickCount(); }
  void Randomize() override { Inner_.Randomize(); }
  float Rnd() override { return Inner_.Rnd(); }
  void DoEvents() override { Inner_.DoEvents(); }
  void FrameStarting() override { Inner_.FrameStarting(); }
  FrameInput ReadFrameInput() override { return Inner_.ReadFrameInput(); }
  void Present(const uint32_t* pixels, int width, int height) override {
    Inner_.Present(pixels, width, height);
  }
  ImageLoader& Images() override { return Inner_.Images(); }
  GlyphLoader& Glyphs() override { return Inner_.Glyphs(); }

 protected:
  Host& Inner_;
};
