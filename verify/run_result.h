// What the verifier finds a recording to be: the run the game's own rules make of it, and
// whether a score board may rank it. The limits a board holds every recording to live here too,
// so the server, the simulator and the game's clients agree on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The rules this build plays by. A recording may name the rules it was played under in a
// comment line "# starvolley rules: N"; one without it was played under version 1.
inline constexpr int32_t kRulesVersion = 1;
inline constexpr std::string_view kRulesMark = "# starvolley rules:";

// The longest run a board takes: 20 minutes at 60 frames a second. It is chosen to fit the
// largest body a board reads, 1 MiB: a frame line is 10 bytes for a still mouse and 12 to 14
// for a moving one, so a run at the cap fits unless its every frame is a wide sweep. The game
// and the page play longer recordings (kMaxRecordingFrames, replay/recording.h); a board ranks
// only runs up to this.
inline constexpr int64_t kFrameCap = 72'000;
inline constexpr size_t kMaxBoardPostBytes = size_t{1} << 20;

struct RunResult {
  bool Accepted = false;
  std::string Reason;  // why a rejected run was rejected, in words a player can read
  int32_t Rules = kRulesVersion;
  uint32_t Seed = 0;
  int64_t Frames = 0;      // frames that ran, title and game alike
  int64_t StartFrame = 0;  // the title frame that chose START; 0 if none did
  int64_t LossFrame = 0;   // the game frame in which the ship was lost; 0 if it never was
  int32_t Wave = 0;        // the wave reached when the run ended
  int32_t Level = 0;       // the skill level when the run ended
  std::string Ended;       // "ended" (Escape or QUIT), "input" (the recording ran out), "error"
  std::string Hash;        // SHA-256 of the recording's bytes, in lower-case hexadecimal
};
