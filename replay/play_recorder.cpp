// Writing the recording and the trace of real play, one pair of files per game.
#include "replay/play_recorder.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/files/quoted_excerpt.h"
#include "replay/file_error.h"
#include "replay/recording.h"

namespace {
// The trace is written out at least this often, so a crash loses at most about a second of it.
constexpr int64_t kTraceFlushMs = 1000;
// How many numbers a later game tries for files of its own before it goes without.
constexpr int kNumbersTried = 1000;

// The steady clock never jumps when the system time is set, so only differences between two
// readings mean anything.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// If either open throws, ~PlayRecorder does not run; only the base and the members already built
// are destroyed, so each has to clean up after itself.
PlayRecorder::PlayRecorder(Host& inner, std::function<uint32_t()> seedOf, const Files& files,
                           WarningSink warn)
    : TracedRandom(inner), SeedOf_(std::move(seedOf)), Names_(files), Warn_(std::move(warn)) {
  if (Names_.Record) OpenFirstGame(Record_, *Names_.Record);
  if (Names_.Trace) OpenFirstGame(Trace_, *Names_.Trace);
}

// No END line is written here, so a trace that never passed through Finish ends without one.
// TracedRandom lets go of the writer before it is freed, and the writer goes before the file it
// writes to is closed.
PlayRecorder::~PlayRecorder() {
  FlushTrace();
  TraceTo(nullptr);
  Writer_.reset();
  Close(Record_);
  Close(Trace_);
}

void PlayRecorder::OpenFirstGame(Output& out, const std::string& path) {
  out.Path = path;
  out.File = LineFile(path, LineFile::Mode::Replace);
  if (out.File.Open()) return;
  const std::string name = QuoteFileName(path);
  if (out.File.Refused() == LineFile::Refusal::Busy) {
    throw FileError(name + ": another game is writing this " + out.What +
                    "; give each game a file of its own");
  }
  throw FileError(name + ": cannot create the " + out.What + ": " +
                  std::strerror(out.File.Error()));
}

// Works in two passes: the first looks for a number at which no file is taken, the second checks
// that the files opened, begins them and reports. Both files of a game thus share one number.
void PlayRecorder::OpenLaterGame(int number) {
  std::vector<std::pair<Output*, const std::string*>> named;
  if (Names_.Record) named.emplace_back(&Record_, &*Names_.Record);
  if (Names_.Trace) named.emplace_back(&Trace_, &*Names_.Trace);
  if (named.empty()) return;
  // Starting past the last number used keeps the numbers in playing order: if game 2 had to move
  // on to 5, game 3 starts looking at 6.
  const int first = std::max(number, NextNumber_);
  std::string taken;  // the first name found taken
  for (int n = first; n < first + kNumbersTried; ++n) {
    bool free = true;
    for (auto& [out, base] : named) {
      out->Path = GameFileName(*base, n);
      out->Warned = false;
      out->File = LineFile(out->Path, LineFile::Mode::CreateNew);
      const LineFile::Refusal refused = out->File.Refused();
      // Only a taken name moves the search on. Other refusals, such as an unwritable folder, would
      // most likely meet the next number too, so they are left to the second pass to report.
      if (refused == LineFile::Refusal::Exists || refused == LineFile::Refusal::Busy) {
        if (taken.empty()) taken = out->Path;
        free = false;
        break;
      }
    }
    if (!free) {
      // Whatever was made for this number goes again, untouched.
      for (auto& entry : named) entry.first->File = LineFile();
      continue;
    }
    NextNumber_ = n + 1;
    std::string made;
    for (auto& [out, base] : named) {
      if (!out->File.Open()) {
        Warn_(QuoteFileName(out->Path) + ": cannot create the " + out->What + ": " +
              std::strerror(out->File.Error()) + "; this game goes without");
        // One file failing does not stop the other: a game can have its recording without its
        // trace.
        continue;
      }
      out->File.Begin();
      made += (made.empty() ? "" : " and ") + QuoteFileName(out->Path);
    }
    // With taken empty, the number differs only because an earlier game had moved on.
    if (n != number && !made.empty()) {
      Warn_("game " + std::to_string(number) + " is written to " + made +
            (taken.empty() ? ", numbered on from the game before"
                           : ": " + QuoteFileName(taken) + " exists already"));
    }
    return;
  }
  Warn_("game " + std::to_string(number) + " goes without its files: " + QuoteFileName(taken) +
        " and the next " + std::to_string(kNumbersTried - 1) + " numbers are taken");
}

void PlayRecorder::Close(Output& out) {
  if (!out.File.Open()) return;
  if (!out.File.Close()) Failed(out);
}

// Warns once per file and game, as OpenLaterGame clears Warned. For the trace, Writer_ itself
// stays, because Sink_ was built on it and is still attached to the game's drawing.
void PlayRecorder::Failed(Output& out) {
  if (out.Warned) return;
  out.Warned = true;
  std::string stopped;
  if (&out == &Record_) {
    stopped = RecordedFrames_ == 0
                  ? std::string("; this game's recording stops before its first frame")
                  : "; this game's recording stops here and plays up to frame " +
                        std::to_string(RecordedFrames_);
  } else {
    stopped = "; this game's trace stops here, whole up to its last line";
    TraceTo(nullptr);
  }
  Warn_(QuoteFileName(out.Path) + ": cannot write the " + out.What + ": " +
        std::strerror(out.File.Error()) + stopped);
}

void PlayRecorder::BeginGame(int number, DX8& dx8, const bool& gameStarted) {
  // The old game is wound up in order: its END line and flush need Writer_, and Writer_ needs the
  // file still open. Where Finish has already ended it, EndGame does nothing.
  if (Game_ > 0) {
    EndGame("input");
    FlushTrace();
    TraceTo(nullptr);
    Writer_.reset();
    Sink_.reset();
    Close(Record_);
    Close(Trace_);
    OpenLaterGame(number);
  } else {
    // The first game has begun: only now does the files' old text go.
    Record_.File.Begin();
    Trace_.File.Begin();
  }
  Game_ = number;
  Ended_ = false;
  Phase_ = Phase::Between;
  // Cleared only after the old recording is closed, since a failing close quotes the old count in
  // its warning.
  RecordedFrames_ = 0;
  // Without an open trace file, Writer_ and Sink_ stay null, which is why the other methods test
  // Writer_ first.
  if (Trace_.File.Open()) {
    Writer_ = std::make_unique<TraceWriter>(Trace_.File);
    Sink_ = std::make_unique<TraceRecorder>(*Writer_, gameStarted);
    TraceTo(Writer_.get());
    dx8.AttachSink(*Sink_);
    LastTraceFlush_ = NowMs();
  }
}

void PlayRecorder::EndGame(const char* how) {
  if (Ended_) return;
  Ended_ = true;
  if (Writer_) Writer_->End(how);
}

void PlayRecorder::Finish(StopCause cause) {
  // Phase_ is still Reading only when the inner ReadFrameInput never returned. The frame is taken
  // back before END is written, so END follows the last frame that ran.
  if (Phase_ == Phase::Reading && Writer_) Writer_->TakeBackFrame();
  EndGame(cause == StopCause::GameEnded ? "ended" : "input");
  FlushTrace();
}

void PlayRecorder::FlushTrace() {
  if (Writer_ && !Writer_->Flush()) Failed(Trace_);
  // Set after a failure too, so Present waits a full interval before it tries again.
  LastTraceFlush_ = NowMs();
}

void PlayRecorder::Randomize() {
  // The inner host goes first: SeedOf_ tells the seed of its last Randomize, which would otherwise
  // be the previous one.
  Inner_.Randomize();
  if (!Record_.File.Open()) return;
  const std::string line = RecordingLine(SeedOf_());
  if (!Record_.File.Write(line.data(), line.size())) Failed(Record_);
}

void PlayRecorder::FrameStarting() {
  Phase_ = Phase::Starting;
  Inner_.FrameStarting();
}

FrameInput PlayRecorder::ReadFrameInput() {
  // Should the inner host end the program here, the frame stays in Reading for Finish.
  Phase_ = Phase::Reading;
  const FrameInput input = Inner_.ReadFrameInput();
  Phase_ = Phase::InFrame;
  // After one failed write no further line is tried, so RecordedFrames_ stays the number of frames
  // that can be played back.
  if (Record_.File.Open() && !Record_.File.Failed()) {
    // Written out at once: a crash loses no frame that ran.
    char line[kFrameLineBytes];
    const size_t length = FrameLine(input, line);
    if (Record_.File.Write(line, length)) {
      ++RecordedFrames_;
    } else {
      Failed(Record_);
    }
  }
  return input;
}

void PlayRecorder::Present(const uint32_t* pixels, int width, int height) {
  Phase_ = Phase::Between;
  if (Writer_ && NowMs() - LastTraceFlush_ >= kTraceFlushMs) FlushTrace();
  Inner_.Present(pixels, width, height);
}
