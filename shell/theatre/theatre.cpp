// The theatre's controls over the recording watched.
#include "shell/theatre/theatre.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// Turns the player's commands and the passing of shown frames into seeks and runs of the engine.
// The constructor scans the recording, and the first Beat then shows frame 1. Answer changes the
// pause, speed and drag state or jumps through SeekTo, while Beat moves the game on by the speed
// unless it is paused or dragged. Both note when the timeline was last called up, from which View
// works out its fading.
Theatre::Theatre(Host& real, std::vector<FrameInput> records, uint32_t seed, DrawSink& screen)
    : Engine_(real, std::move(records), seed, screen) {
  Engine_.Scan();
}

// Whole seconds, rounded down, with negative counts shown as 0:00. 4985 frames are 83 seconds, so
// "1:23"; minutes run on past 59, with no hours.
std::string TheatreTime(int64_t frames) {
  const int64_t seconds = std::max<int64_t>(frames, 0) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void Theatre::SeekTo(int64_t frame, uint32_t now) {
  Engine_.Seek(frame);
  // A part of a frame owed from before the jump must not count towards the first beat after it.
  Quarters_ = 0;
  Shown(now);
}

// Marks stand in the order the scan made them, so a wave number marked twice gives its earlier
// frame.
std::optional<int64_t> Theatre::WaveStart(int32_t wave) const {
  for (const TheatreMark& mark : Engine_.Marks()) {
    if (mark.What == TheatreMark::Kind::Wave && mark.Wave == wave) return mark.Frame;
  }
  return std::nullopt;
}

std::optional<int64_t> Theatre::FrameAt(PointerSpot spot) const {
  using namespace timeline_place;
  // Twelve pixels beyond either end still count and are clamped to the first or last frame, which
  // makes the ends easier to hit.
  if (spot.Y < kBandTop || spot.X < kTrackLeft - 12 || spot.X > kTrackRight + 12) {
    return std::nullopt;
  }
  const int x = std::clamp(spot.X, kTrackLeft, kTrackRight);
  const int64_t span = std::max<int64_t>(Engine_.Length() - 1, 0);
  // Multiplies before dividing to keep the precision. With a length of 1081, x = 420 gives 1 +
  // 1080 * 270 / 540 = 541; the track's ends give 1 and 1081.
  return 1 + span * (x - kTrackLeft) / (kTrackRight - kTrackLeft);
}

bool Theatre::Answer(ShellCommand command, uint32_t now, std::optional<PointerSpot> pointer) {
  // Taken before any command moves the game, so the steps and skips below count from the frame the
  // player was looking at.
  const int64_t at = Engine_.Position();
  Shown(now);
  switch (command) {
    case ShellCommand::TheatrePlayPause:
      // Play at the end starts again from the beginning.
      if (Paused_ && AtEnd()) SeekTo(1, now);
      Paused_ = !Paused_;
      Quarters_ = 0;
      break;
    case ShellCommand::TheatreSlower:
      SpeedIndex_ = std::max(SpeedIndex_ - 1, 0);
      break;
    case ShellCommand::TheatreFaster:
      SpeedIndex_ = std::min(SpeedIndex_ + 1, static_cast<int>(std::size(kSpeeds)) - 1);
      break;
    case ShellCommand::TheatreStepOn:
      Paused_ = true;
      if (!AtEnd()) Engine_.RunOn(1, false);
      break;
    case ShellCommand::TheatreStepBack:
      Paused_ = true;
      // A step back is a full seek, since the game cannot run backwards: it may restore a snapshot
      // and rerun up to 599 frames.
      if (at > 1) SeekTo(at - 1, now);
      break;
    case ShellCommand::TheatreBack:
      SeekTo(std::max<int64_t>(at - kSkipFrames, 1), now);
      break;
    case ShellCommand::TheatreOn:
      SeekTo(std::min(at + kSkipFrames, Engine_.Length()), now);
      break;
    case ShellCommand::TheatreHome:
      SeekTo(1, now);
      break;
    case ShellCommand::TheatreEnd:
      SeekTo(Engine_.Length(), now);
      break;
    case ShellCommand::TheatreTakeOver:
      return true;
    case ShellCommand::TheatrePress:
      if (pointer) {
        if (const std::optional<int64_t> frame = FrameAt(*pointer)) {
          Dragging_ = true;
          SeekTo(*frame, now);
        }
      }
      break;
    case ShellCommand::TheatrePoint:
      if (Dragging_ && pointer) {
        using namespace timeline_place;
        PointerSpot onTrack = *pointer;
        // A drag goes on when the pointer leaves the band: the spot is pulled back onto the track,
        // so FrameAt gives a frame for it.
        onTrack.Y = std::max(onTrack.Y, kBandTop);
        onTrack.X = std::clamp(onTrack.X, kTrackLeft, kTrackRight);
        if (const std::optional<int64_t> frame = FrameAt(onTrack)) {
          // Without this check, motion within one frame's width would restore a snapshot and rerun
          // the same frame each time.
          if (*frame != at) SeekTo(*frame, now);
        }
      }
      break;
    case ShellCommand::TheatreRelease:
      Dragging_ = false;
      break;
    default:
      // Relies on the ten wave commands being consecutive and in order. A wave the run never
      // reached leaves the position alone.
      if (command >= ShellCommand::TheatreWave1 && command <= ShellCommand::TheatreWave10) {
        const int32_t wave =
            static_cast<int32_t>(command) - static_cast<int32_t>(ShellCommand::TheatreWave1) + 1;
        if (const std::optional<int64_t> frame = WaveStart(wave)) SeekTo(*frame, now);
      }
      break;
  }
  return false;
}

void Theatre::Beat(uint32_t now) {
  if (Engine_.Position() == 0) {
    // The first frame shows as the theatre opens.
    SeekTo(1, now);
    return;
  }
  if (Paused_ || Dragging_) return;
  if (AtEnd()) {
    Paused_ = true;
    Shown(now);
    return;
  }
  // The remainder carries over to later beats. At 1/4x each beat adds one quarter, so a frame runs
  // on every fourth beat; at 2x, 8 quarters make two frames, of which only the last is drawn.
  Quarters_ += kSpeeds[SpeedIndex_];
  const int64_t frames = Quarters_ / 4;
  Quarters_ %= 4;
  if (frames > 0) Engine_.RunOn(frames, Heard());
}

TimelineView Theatre::View(uint32_t now) const {
  TimelineView view;
  view.Position = Engine_.Position();
  view.Length = Engine_.Length();
  view.Marks = &Engine_.Marks();
  // Indexed like kSpeeds, so the two lists must keep the same length and order.
  static const char* const kSpeedText[] = {"1/4x", "1/2x", "1x", "2x", "4x", "8x", "16x"};
  view.Speed = kSpeedText[SpeedIndex_];
  view.Paused = Paused_;
  // Always there while paused or held; else for a while after the last key or motion.
  const uint32_t since = now - ShownSince_;
  if (Paused_ || Dragging_ || since < kShownMilliseconds) {
    view.Alpha = 255;
  } else if (since < kShownMilliseconds + kFadeMilliseconds) {
    // At 3250 ms this gives 255 - 250 * 255 / 500 = 128. From 3500 ms on, Alpha keeps its default
    // of 0.
    view.Alpha = 255 - (since - kShownMilliseconds) * 255 / kFadeMilliseconds;
  }
  return view;
}
