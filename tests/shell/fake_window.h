// FakeWindow: the shell's window in the shell's tests. It records what the shell asked of it;
// while a still is shown each wait hands the shell one scripted command, after as many empty
// waits as asked for (a window whose loop cannot wait, as the page's, comes back with nothing).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "services/shell_command.h"
#include "services/shell_window.h"

class FakeWindow : public ShellWindow {
 public:
  // The player gives a command: recorded, as the event pump records it.
  void Give(ShellCommand command) { Commands.Push(command); }
  std::optional<ShellCommand> TakeCommand() override { return Commands.Take(); }
  void SetFullscreen(bool fullscreen) override { IsFullscreen = fullscreen; }
  bool Fullscreen() const override { return IsFullscreen; }
  void HoldPointer(bool held) override { PointerHeld = held; }
  std::optional<PointerSpot> PointerInPicture() const override { return Pointer; }
  void SetMouseSpeed(float speed) override { Speeds.push_back(speed); }
  void ShellPausesWhenAway() override { AwayIsShells = true; }
  bool WaitForEvent() override {
    ++Waits;
    if (OnWait) OnWait();
    if (EmptyWaits > 0) {
      --EmptyWaits;
      return false;
    }
    if (WhileWaiting.empty()) {
      ADD_FAILURE() << "the shell waited with nothing left to happen";
      throw EndProgram{StopCause::WindowClosed};
    }
    const ShellCommand next = WhileWaiting.front();
    WhileWaiting.erase(WhileWaiting.begin());
    Give(next);
    return false;
  }
  void ShowStill(const uint32_t* pixels, int width, int height) override {
    Still.assign(pixels, pixels + static_cast<size_t>(width * height));
    ++StillsShown;
    if (OnStill) OnStill();
  }

  std::function<void()> OnStill;
  std::function<void()> OnWait;
  ShellCommandQueue Commands;
  bool IsFullscreen = true;
  bool PointerHeld = true;
  bool AwayIsShells = false;
  std::optional<PointerSpot> Pointer;
  std::vector<float> Speeds;
  int Waits = 0;
  int StillsShown = 0;
  int EmptyWaits = 0;  // waits that bring nothing, before the scripted events
  std::vector<ShellCommand> WhileWaiting;
  std::vector<uint32_t> Still;
};
