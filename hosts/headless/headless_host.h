// HeadlessHost: runs the game without a display, and without SDL. Each frame's input record
// comes from a script, the clock is fixed per frame, random numbers come from a seed (listed
// values are ListedRandom's, over this host), and the presented frames are kept in memory for
// tests to read back. Pictures are decoded by a loader the caller lends it; the glyphs are the
// baked ones of its data folder unless a loader is lent for them too.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/baked_glyph_loader.h"
#include "services/frame_input.h"
#include "services/host.h"
#include "services/random.h"

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::vector<FrameInput> script = {}, uint32_t seed = 1);

  // Called with every presented frame; the latest is also kept in LastFrame.
  std::function<void(const uint32_t* pixels, int width, int height)> OnPresent;
  // Replaces the fixed clock, for tests of the frame counter.
  std::function<uint32_t()> Clock;
  // Where the atlas is looked for (default: the folder of the running executable).
  std::string Folder;
  // The decoder the caller lends; without one, loading a sheet is a PlatformError.
  ImageLoader* ImageDecoder = nullptr;
  // Lent glyphs; without them Glyphs reads the baked file of ProgramFolder() at its first call.
  GlyphLoader* GlyphSource = nullptr;

  std::vector<FrameInput>& Script() { return Script_; }
  int32_t Frame() const { return Frame_; }         // frames begun so far
  int64_t NumbersDrawn() const { return Drawn_; }  // calls of Rnd so far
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
  // The script's line for the frame under way.
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override;
  ImageLoader& Images() override;
  GlyphLoader& Glyphs() override;

 private:
  std::vector<FrameInput> Script_;
  uint32_t Seed_;
  Random Random_;
  int64_t Drawn_ = 0;
  int32_t Frame_ = 0;
  std::vector<uint32_t> LastFrame_;
  int32_t Presented_ = 0;
  bool WindowOpen_ = false;
  bool Shown_ = false;
  std::optional<BakedGlyphLoader> BakedGlyphs_;
};
