// SdlHost: the real window. A full-screen SDL window (or a resizable one) shows the 800 x 600
// back buffer scaled to fit with its aspect kept; the mouse is read in relative mode and Escape
// found through the map to DirectInput scan codes. Frames are held to at most 60 a second, and
// no frame runs while the window is not in front. It is also the shell's window: command keys,
// window mode, the pointer and the still picture of a pause.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "services/first_frame_tasks.h"
#include "services/host.h"
#include "services/shell_command.h"
#include "services/shell_window.h"

class SdlHost : public Host, public ShellWindow {
 public:
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Starts SDL's video, as OpenWindow would. Called first, while the program has no other
  // thread: the X input method that SDL opens is kept from reading the compose table (the game
  // takes no typed text) by a change to the environment for that moment (WithoutComposeTable),
  // which only a program with one thread can make safely.
  void StartDisplay();
  // Both may be called again by a second game in the same run; the window stays as it is.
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
  // BMP files through SDL; the glyphs baked at build time, read from the data folder.
  ImageLoader& Images() override;
  GlyphLoader& Glyphs() override;
  // Reads the baked glyphs now, so that a missing or damaged file is told before the window
  // shows (Glyphs reads them at its first call otherwise). Starts no thread.
  void LoadGlyphs();
  // Reads a picture of the program's folder now and decodes it while the window opens, so a
  // missing, lying or damaged one is told before the window shows; the game's own load of it
  // then costs nothing.
  void PreloadImage(const std::string& fileName);

  // The shell command keys (pause, window mode, play again, sound) and pad buttons the event
  // pump met (in DoEvents, ReadFrameInput and FrameStarting, and while waiting), oldest first.
  std::optional<ShellCommand> TakeCommand() override;
  // Before OpenWindow: the mode the window opens in (full screen unless told otherwise).
  void SetFullscreen(bool fullscreen) override;
  bool Fullscreen() const override;
  void SetWindowedSize(WindowSize size) override;
  std::optional<WindowSize> WindowedSize() override;
  void HoldPointer(bool held) override;
  void SetWatching(bool watching) override;
  bool WaitForEvent() override;
  void ShowStill(const uint32_t* pixels, int width, int height) override;
  void ShellPausesWhenAway() override;
  std::optional<PointerSpot> PointerInPicture() const override;
  void SetMouseSpeed(float speed) override;
  void AddToNextInput(AddedInput added) override;
  void FreePointerClicks(bool clicks) override;
  bool FreeTitlePointer() const override { return true; }
  // The window's icon, size x size pixels 0xAARRGGBB: set on the window when it is made, or at
  // once when it is already open.
  void SetIcon(std::vector<uint32_t> pixels, int size);
  // Randomize seeds with seed from now on in place of the clock (--seed, a replay's seed).
  void FixSeed(uint32_t seed);
  // The seed the last Randomize gave the generator: what a recording writes down.
  uint32_t Seed() const;
  // Before OpenWindow: unpaced, frames go out as fast as they are made, without waiting for the
  // display's refresh (a replay's time demo).
  void SetUnpaced();
  // Work that waits until the first frame is on screen (FirstFrameTasks): tried after each frame
  // is shown, before the frame rate's hold, until it is done.
  void AfterFirstFrame(std::function<bool()> task);
  // Brings up the gamepad's subsystem, which takes a moment the first picture need not wait for;
  // a pad plugged in from the start is found then. Without joystick support there is no pad,
  // and the mouse alone steers.
  void StartPad();

 private:
  // Frames keep the even beat of FrameCadence: paced, and no retrace sets the beat.
  bool OnCadence() const;

  struct State;
  std::unique_ptr<State> State_;
};
