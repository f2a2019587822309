// FakeWindow: the shell's window in the shell's tests. It records what the shell asked of it,
// handing what the shell adds to the next input to OnAdd; while a still is shown each wait hands
// the shell one scripted command, after as many empty waits as asked for (a window whose loop
// cannot wait, as the page's, comes back with nothing).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
  void SetWindowedSize(WindowSize size) override { OpensAt = size; }
  std::optional<WindowSize> WindowedSize() override { return PlayersSize; }
  void AddToNextInput(AddedInput added) override {
    Added.push_back(added);
    if (OnAdd) OnAdd(added);
  }
  void FreePointerClicks(bool clicks) override { ClicksFree = clicks; }
  bool FreeTitlePointer() const override { return true; }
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
  std::span<const ControlLine> Controls() const override { return Lines; }
  void ShowStill(const uint32_t* pixels, int width, int height) override {
    Still.assign(pixels, pixels + static_cast<size_t>(width * height));
    ++StillsShown;
    if (OnStill) OnStill();
  }

  std::function<void()> OnStill;
  std::function<void()> OnWait;
  std::function<void(AddedInput)> OnAdd;  // where the test's host takes the addition in
  ShellCommandQueue Commands;
  bool IsFullscreen = true;
  bool PointerHeld = true;
  bool ClicksFree = false;
  std::vector<AddedInput> Added;
  bool AwayIsShells = false;
  std::optional<PointerSpot> Pointer;
  WindowSize OpensAt;                     // the size from the settings
  std::optional<WindowSize> PlayersSize;  // the size the player gave the window
  std::vector<float> Speeds;
  int Waits = 0;
  int StillsShown = 0;
  int EmptyWaits = 0;  // waits that bring nothing, before the scripted events
  std::vector<ShellCommand> WhileWaiting;
  std::vector<uint32_t> Still;
  std::span<const ControlLine> Lines;  // the machine's own controls, none: the desktop's
};
