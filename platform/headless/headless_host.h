// HeadlessHost: runs the game without a display. Mouse and keyboard come from a script of
// frames, the clock is fixed per frame, random numbers come from a seed or a list, and the
// presented frames are kept in memory for tests to read back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/random.h"

// What the player does in one frame.
struct FrameInput {
  int32_t dx = 0;  // mouse motion delivered before the frame begins
  int32_t dy = 0;
  bool b0 = false;   // primary button held during the frame
  bool b1 = false;   // secondary button held during the frame
  bool esc = false;  // Escape down in the snapshot at the end of the frame
};

// Thrown when a frame begins and the script has no line left for it.
struct EndOfInput {};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::vector<FrameInput> script = {}, uint32_t seed = 1);

  // Rnd returns these values in order, starting again after the last; Randomize then changes
  // nothing. An empty list goes back to the seeded generator.
  void SetRandomValues(std::vector<float> values);
  // Called with every value Rnd returns (the simulator's trace).
  std::function<void(float)> OnRnd;
  // Called with every presented frame; the latest is also kept in LastFrame.
  std::function<void(const uint32_t* pixels, int width, int height)> OnPresent;
  // Replaces the fixed clock, for tests of the frame counter.
  std::function<uint32_t()> Clock;
  // Where the atlas is looked for (default: the folder of the running executable).
  std::string Folder;

  std::vector<FrameInput>& Script() { return Script_; }
  int32_t Frame() const { return Frame_; }  // frames begun so far
  const std::vector<uint32_t>& LastFrame() const { return LastFrame_; }
  int32_t FramesPresented() const { return Presented_; }
  bool WindowOpen() const { return WindowOpen_; }
  bool Shown() const { return Shown_; }

  void OpenWindow() override;
  void Show() override;
  std::string ProgramFolder() override;
  // 100000 + floor(frame * 1000 / 60): the same reading all through one frame.
  uint32_t GetTickCount() override;
  void Randomize() override;
  float Rnd() override;
  void DoEvents() override {}
  void FrameStarting() override;
  int ReadMouse(MouseEvent* buffer, int capacity) override;
  void ReadKeyboard(uint8_t (&keys)[256]) override;
  void Present(const uint32_t* pixels, int width, int height) override;

 private:
  std::vector<FrameInput> Script_;
  uint32_t Seed_;
  Random Random_;
  std::vector<float> Values_;
  size_t NextValue_ = 0;
  int32_t Frame_ = 0;
  bool Buttons_[2] = {false, false};
  std::vector<uint32_t> LastFrame_;
  int32_t Presented_ = 0;
  bool WindowOpen_ = false;
  bool Shown_ = false;
};
