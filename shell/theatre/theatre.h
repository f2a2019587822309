// Theatre: a recording watched, with the player's controls over it: pause and play, the speed
// from 1/4x to 16x, a frame back or on, ten seconds back or on, the start, the end, the start of
// wave N, and the timeline at the foot of the picture (click or drag to seek), shown while the
// pointer moves or a key is pressed and fading a few seconds later. It runs the frames through
// its SeekEngine; what it shows is the engine's screen sink's picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/shell_command.h"
#include "services/shell_window.h"
#include "shell/theatre/seek_engine.h"

// What the timeline shows, for its drawing.
struct TimelineView {
  int64_t Position = 0;  // frames
  int64_t Length = 0;
  const std::vector<TheatreMark>* Marks = nullptr;
  std::string Speed;  // "1x", "1/4x", ...
  bool Paused = false;
  uint32_t Alpha = 0;  // 0 (faded out) to 255
};

// Where the timeline lies on the 800 x 600 picture.
namespace timeline_place {
inline constexpr int kBandTop = 548;
inline constexpr int kTrackLeft = 150;
inline constexpr int kTrackRight = 690;
inline constexpr int kTrackTop = 570;
inline constexpr int kTrackHeight = 6;
}  // namespace timeline_place

class Theatre {
 public:
  // The speeds, in quarter frames a shown frame: 1/4x up to 16x.
  static constexpr int kSpeeds[] = {1, 2, 4, 8, 16, 32, 64};
  static constexpr int kNormalSpeed = 2;  // the index of 1x
  static constexpr int64_t kSkipFrames = 600;
  // How long the timeline stays after the last key or motion, and how long it then fades.
  static constexpr uint32_t kShownMilliseconds = 3000;
  static constexpr uint32_t kFadeMilliseconds = 500;

  // real lends the loaders; screen draws the frames shown. Scans the recording at once.
  Theatre(Host& real, std::vector<FrameInput> records, uint32_t seed, DrawSink& screen);

  SeekEngine& Engine() { return Engine_; }
  const SeekEngine& Engine() const { return Engine_; }

  // Answers one of the theatre's commands at the shell's clock now; pointer is where the free
  // pointer is over the picture. True when it is the player's asking to take over.
  bool Answer(ShellCommand command, uint32_t now, std::optional<PointerSpot> pointer);
  // One shown frame: the game runs on by the speed (nothing while paused or at the end).
  void Beat(uint32_t now);
  // Goes to frame and shows it, paused or playing as before.
  void SeekTo(int64_t frame, uint32_t now);
  void Pause() { Paused_ = true; }

  bool Paused() const { return Paused_; }
  bool AtEnd() const { return Engine_.Position() >= Engine_.Length(); }
  // Quarter frames a shown frame: 1 at 1/4x, 4 at 1x, 64 at 16x.
  int SpeedQuarters() const { return kSpeeds[SpeedIndex_]; }
  // The game's own cues are heard while playing at 2x and below, never over a seek.
  bool Heard() const { return !Paused_ && kSpeeds[SpeedIndex_] <= 8; }
  // What the timeline shows at the shell's clock now, and how far it has faded.
  TimelineView View(uint32_t now) const;
  // The timeline frame under the picture's x, when the point is on the timeline's band.
  std::optional<int64_t> FrameAt(PointerSpot spot) const;
  // The start of wave (its announcement), if the run reaches it.
  std::optional<int64_t> WaveStart(int32_t wave) const;

 private:
  void Shown(uint32_t now) { ShownSince_ = now; }

  SeekEngine Engine_;
  bool Paused_ = false;
  int SpeedIndex_ = kNormalSpeed;
  int Quarters_ = 0;  // quarter frames owed to the next beat
  bool Dragging_ = false;
  uint32_t ShownSince_ = 0;
};

// "1:23": minutes and seconds of frames at 60 a second.
std::string TheatreTime(int64_t frames);
