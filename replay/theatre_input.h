// TheatreInput: between the recorder and the real host. It passes everything on, with two
// exceptions for the replay theatre. The theatre's own frames (a recording watched) reach the
// window through it directly, past the recorder, so watching writes nothing. And a game taken
// over from the theatre first catches up with the frame it was taken at: its first records are
// the watched ones, run at once without the real host (no events pumped, no frame paced, no
// picture shown) on the frame clock and the watched seed, so the recorder above writes the
// watched records, then the player's, under one seed line.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "services/forwarding_host.h"
#include "services/frame_input.h"
#include "services/random.h"

class TheatreInput final : public ForwardingHost {
 public:
  explicit TheatreInput(Host& inner) : ForwardingHost(inner) {}

  // The next game (from its Randomize on) is a take-over: it plays records at once, then the
  // player's, with random numbers from seed all through it.
  void CatchUp(std::vector<FrameInput> records, uint32_t seed);
  // The taken-over game still runs on the watched records.
  bool CatchingUp() const { return (Pending_ || Taking_) && Next_ < Records_.size(); }
  // The seed of the game under way when it is a take-over: what its recording writes down.
  std::optional<uint32_t> TakenOverSeed() const {
    return Taking_ ? std::optional<uint32_t>(Seed_) : std::nullopt;
  }

  uint32_t GetTickCount() override;
  void Randomize() override;
  float Rnd() override;
  void DoEvents() override;
  void FrameStarting() override;
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override;

 private:
  std::vector<FrameInput> Records_;
  size_t Next_ = 0;
  bool InCatchUp_ = false;  // the frame under way (until the next begins) is a caught-up one
  uint32_t Seed_ = 0;
  bool Pending_ = false;  // asked for; begins at the next game's Randomize
  bool Taking_ = false;   // the game under way is a take-over
  Random Random_;
  // The real clock as the caught-up game went on under the player, and the frame clock then.
  uint32_t HandedOverAt_ = 0;
  uint32_t ClockAtHandOver_ = 0;
  bool HandedOver_ = false;
};
