// SdlHost: the real window. A full-screen SDL window shows the 800 x 600 back buffer scaled to
// fit with its aspect kept; the mouse is read in relative mode and Escape found through the map
// to DirectInput scan codes. Frames are held to at most 60 a second, and no frame runs while the
// window is not in front.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/host.h"
#include "platform/services/shell_command.h"

class SdlHost : public Host {
 public:
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void OpenWindow() override;
  void Show() override;
  std::string ProgramFolder() override;
  uint32_t GetTickCount() override;
  void Randomize() override;
  float Rnd() override;
  void DoEvents() override;
  void FrameStarting() override;
  // The frame's events folded into one record: motion summed, buttons and Escape as they
  // stand now, a press since the last record still down for this one.
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override;
  // BMP files through SDL; glyphs through fontconfig and SDL_ttf.
  ImageLoader& Images() override;
  GlyphLoader& Glyphs() override;

  // Hands every shell command key (pause, window mode, play again, sound) to listener as the
  // event pump meets it: in DoEvents, ReadFrameInput and FrameStarting, and while waiting.
  void OnCommand(std::function<void(ShellCommand)> listener);

 private:
  struct State;
  std::unique_ptr<State> State_;
};
