// TheatreHost: the host of the replay theatre's game. It feeds the game a recording's records by
// frame, on the frame clock and its own generator seeded with the recording's seed, opens no
// window and shows nothing itself: the theatre decides which frames are drawn and shows them.
// Where it stands (the frame, the generator) is kept with the theatre's snapshots.
#pragma once

#include <cstdint>
#include <vector>

#include "services/host.h"
#include "services/random.h"

class TheatreHost final : public Host {
 public:
  // real lends the program's folder and the loaders; records must outlive the host.
  TheatreHost(Host& real, const std::vector<FrameInput>& records, uint32_t seed)
      : Real_(real), Records_(records), Seed_(seed), Random_(seed) {}

  int64_t FramesBegun() const { return Frame_; }
  // The last frame that was finished and presented, drawn or not (0: none yet).
  int64_t LastPresented() const { return Presented_; }

  struct Place {
    int64_t Frame = 0;
    Random Generator;
  };
  Place Where() const { return {Frame_, Random_}; }
  void GoTo(const Place& place) {
    Frame_ = place.Frame;
    Random_ = place.Generator;
  }

  void OpenWindow() override {}
  void Show() override {}
  std::string ProgramFolder() override { return Real_.ProgramFolder(); }
  uint32_t GetTickCount() override;
  void Randomize() override { Random_.Seed(Seed_); }
  float Rnd() override { return Random_.Next(); }
  void DoEvents() override {}
  // A frame past the last record ends the run (StopCause::InputEnded), as a replay's does.
  void FrameStarting() override;
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override;
  ImageLoader& Images() override { return Real_.Images(); }
  GlyphLoader& Glyphs() override { return Real_.Glyphs(); }

 private:
  Host& Real_;
  const std::vector<FrameInput>& Records_;
  uint32_t Seed_;
  Random Random_;
  int64_t Frame_ = 0;
  int64_t Presented_ = 0;
};
