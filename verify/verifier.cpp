// The verifier's checks, cheapest first, then the run itself: the text's bytes, the seed line,
// the rules line, the frame count, the frame lines, and the game.
#include "verify/verifier.h"

#include <charconv>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "assembly/game.h"
#include "core/game_events.h"
#include "hosts/headless/headless_host.h"
#include "platform/errors.h"
#include "replay/file_error.h"
#include "replay/recording.h"
#include "verify/blank_image_loader.h"
#include "verify/recording_hash.h"

namespace {
// Notes the frames of START and of the ship's loss as the game tells them.
class RunWatch final : public NullGameEvents {
 public:
  // Keeps only a reference, so host has to outlive the watch. The frame is read from it at the
  // moment an event arrives.
  explicit RunWatch(const HeadlessHost& host) : Host_(host) {}
  int64_t StartFrame = 0;
  int64_t LossFrame = 0;

  void ButtonPressed(TitleButton button) override {
    // Zero doubles as "not seen yet", so a second press of START leaves the first frame number in
    // place.
    if (button == TitleButton::Start && StartFrame == 0) StartFrame = Host_.Frame();
  }
  void ShipLost(float) override {
    if (LossFrame == 0) LossFrame = Host_.Frame();
  }

 private:
  const HeadlessHost& Host_;
};

bool IsBlankOrComment(std::string_view line) {
  // A carriage return counts as blank, so an empty line that ends in CR LF is not taken for a
  // frame line.
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

// Calls each(line) for every line of text, without its line feed, until each returns false.
template <class Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The npos test has to come before remove_prefix: npos + 1 wraps to 0, nothing would be
    // removed and the loop would never end. A final line feed adds no empty line: "a\nb\n" gives
    // "a" and "b".
    if (!each(line) || end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

bool HoldsBinary(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters.
    // The cast lets UTF-8 text in a comment through.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && c != '\r' && c != '\t') || byte == 0x7f) return true;
  }
  return false;
}

}  // namespace

// Gives 1 when no rules line comes before the first frame line, and nothing when there is one but
// its number is malformed. The first rules line decides; later ones are not looked at.
std::optional<int64_t> RecordingRules(std::string_view text) {
  std::optional<int64_t> rules = 1;
  ForEachLine(text, [&](std::string_view line) {
    if (!IsBlankOrComment(line)) return false;
    if (line.substr(0, kRulesMark.size()) != kRulesMark) return true;
    line.remove_prefix(kRulesMark.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int64_t n = 0;
    // Skips at most one space, and from_chars skips none: " 2" and "2" both read as 2, while two
    // spaces before the digit make the line malformed.
    const char* first = line.data() + (line.empty() || line[0] != ' ' ? 0 : 1);
    const auto [end, error] = std::from_chars(first, line.data() + line.size(), n);
    // The number must fill the rest of the line and be above 0, so "1x", "0", "-1" and a value too
    // big for 64 bits all give nothing.
    rules = error == std::errc() && end == line.data() + line.size() && n > 0
                ? std::optional<int64_t>(n)
                : std::nullopt;
    return false;
  });
  return rules;
}

namespace {
// Takes the result as filled in so far, so a rejected run still carries its hash and whatever else
// was found before the check failed.
RunResult Rejected(RunResult result, std::string reason) {
  result.Accepted = false;
  result.Reason = std::move(reason);
  return result;
}

// The game over the recording's frames, the rules alone.
RunResult Replay(RunResult result, Recording recording) {
  // Declared before the host, which holds a pointer to it, so that it is destroyed after the host.
  BlankImageLoader images;
  HeadlessHost host(std::move(recording.Frames), result.Seed);
  host.ImageDecoder = &images;
  Game game(host);
  RunWatch watch(host);
  game.AttachEvents(watch);
  // Stays empty if Run throws, which is how the code below tells a failure from a normal stop.
  std::optional<StopCause> stopped;
  std::string failure;
  try {
    stopped = game.Run();
  } catch (const RuntimeError& e) {
    failure = e.what();
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Copied before the verdict, so a run that broke off with an error also reports how far it got.
  result.Frames = host.Frame();
  result.StartFrame = watch.StartFrame;
  result.LossFrame = watch.LossFrame;
  result.Wave = game.Form.Wave;
  result.Level = game.Form.SkillLevel;
  if (!stopped) {
    result.Ended = "error";
    return Rejected(std::move(result), "the game stopped with a run-time error in frame " +
                                           std::to_string(host.Frame()) + ": " + failure);
  }
  result.Ended = *stopped == StopCause::GameEnded ? "ended" : "input";
  // Reaching the game is enough to be accepted: a recording that runs out with the ship still
  // alive passes, with LossFrame 0 and Ended "input".
  if (!game.Form.GameStarted) {
    result.Wave = result.Level = 0;  // the title's own counters are no game's
    return Rejected(std::move(result), "the game never started");
  }
  result.Accepted = true;
  return result;
}
}  // namespace

int64_t CountFrameLines(std::string_view text) {
  int64_t frames = 0;
  ForEachLine(text, [&](std::string_view line) {
    // Lines are counted without being parsed, so a malformed one counts too.
    if (!IsBlankOrComment(line)) ++frames;
    return true;
  });
  return frames;
}

RunResult VerifyRecording(std::string_view text, int64_t frameCap) {
  RunResult result;
  // Computed ahead of the checks so that rejected texts are named by their hash as well.
  result.Hash = Sha256Hex(text);
  if (text.empty()) return Rejected(std::move(result), "not a recording: it is empty");
  if (HoldsBinary(text))
    return Rejected(std::move(result), "not a recording: it holds binary data");
  if (text.substr(0, kRecordingMark.size()) != kRecordingMark) {
    return Rejected(std::move(result), "no seed line: a recording starts with \"" +
                                           std::string(kRecordingMark) + " seed N\"");
  }
  const std::optional<int64_t> rules = RecordingRules(text);
  if (!rules) {
    return Rejected(std::move(result),
                    "not a recording: its rules line is not \"" + std::string(kRulesMark) + " N\"");
  }
  if (*rules != kRulesVersion) {
    // Rules is 32 bits wide but the number was read as 64: version 3000000000 is stored as
    // 2147483647, while the reason quotes it in full.
    result.Rules = *rules > INT32_MAX ? INT32_MAX : static_cast<int32_t>(*rules);
    return Rejected(std::move(result), "rules version " + std::to_string(*rules) +
                                           " is not one this board knows (it plays version " +
                                           std::to_string(kRulesVersion) + ")");
  }
  const int64_t frames = CountFrameLines(text);
  // Tested before ParseRecording, so an overlong text is turned away without building its list of
  // frames. Frames then holds the lines counted, not frames that ran.
  if (frames > frameCap) {
    result.Frames = frames;
    return Rejected(std::move(result), "too long: " + std::to_string(frames) +
                                           " frames, the most a board takes is " +
                                           std::to_string(frameCap) + " (" +
                                           std::to_string(frameCap / 3600) + " minutes)");
  }
  Recording recording;
  try {
    recording = ParseRecording(text, "recording");
  } catch (const FileError& e) {
    return Rejected(std::move(result), std::string("not a recording: ") + e.what());
  }
  // The opening mark alone does not prove there is a seed, so the parsed recording is asked as
  // well.
  if (!recording.Seed) {
    return Rejected(std::move(result), "no seed line: a recording starts with \"" +
                                           std::string(kRecordingMark) + " seed N\"");
  }
  // Must be set before Replay, which seeds the host from result.Seed. Rejections above this point
  // report seed 0.
  result.Seed = *recording.Seed;
  return Replay(std::move(result), std::move(recording));
}
