// Writing the recording and the trace of real play, one pair of files per game.
#include "replay/play_recorder.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "replay/file_error.h"
#include "replay/recording.h"

namespace {
// The trace is written out at least this often, so a crash loses at most about a second of it.
constexpr int64_t kTraceFlushMs = 1000;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

PlayRecorder::PlayRecorder(Host& inner, std::function<uint32_t()> seedOf, const Files& files,
                           WarningSink warn)
    : TracedRandom(inner), SeedOf_(std::move(seedOf)), Names_(files), Warn_(std::move(warn)) {
  if (Names_.Record) Open(Record_, *Names_.Record, "recording", true);
  if (Names_.Trace) Open(Trace_, *Names_.Trace, "trace", true);
}

PlayRecorder::~PlayRecorder() {
  FlushTrace();
  TraceTo(nullptr);
  Writer_.reset();
  Close(Record_, "recording");
  Close(Trace_, "trace");
}

void PlayRecorder::Open(Output& out, const std::string& path, const char* what, bool firstGame) {
  out.Path = path;
  out.Warned = false;
  out.File = std::fopen(path.c_str(), "wb");
  if (out.File) return;
  const std::string message = path + ": cannot create the " + what + ": " + std::strerror(errno);
  if (firstGame) throw FileError(message);
  Warn_(message + "; this game goes without");
}

void PlayRecorder::Close(Output& out, const char* what) {
  if (!out.File) return;
  if (std::fclose(out.File) != 0) Failed(out, what);
  out.File = nullptr;
}

void PlayRecorder::Failed(Output& out, const char* what) {
  if (out.Warned) return;
  out.Warned = true;
  Warn_(out.Path + ": cannot write the " + what + ": " + std::strerror(errno));
}

void PlayRecorder::BeginGame(int number, DX8& dx8, const bool& gameStarted) {
  if (Game_ > 0) {
    EndGame("input");
    FlushTrace();
    TraceTo(nullptr);
    Writer_.reset();
    Sink_.reset();
    Close(Record_, "recording");
    Close(Trace_, "trace");
    if (Names_.Record) Open(Record_, GameFileName(*Names_.Record, number), "recording", false);
    if (Names_.Trace) Open(Trace_, GameFileName(*Names_.Trace, number), "trace", false);
  }
  Game_ = number;
  Ended_ = false;
  Phase_ = Phase::Between;
  if (Trace_.File) {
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
  if (Phase_ == Phase::Reading && Writer_) Writer_->TakeBackFrame();
  EndGame(cause == StopCause::GameEnded ? "ended" : "input");
  FlushTrace();
}

void PlayRecorder::FlushTrace() {
  if (Writer_ && !Writer_->Flush()) Failed(Trace_, "trace");
  LastTraceFlush_ = NowMs();
}

void PlayRecorder::Randomize() {
  Inner_.Randomize();
  if (!Record_.File) return;
  const std::string line = RecordingLine(SeedOf_());
  if (std::fputs(line.c_str(), Record_.File) < 0 || std::fflush(Record_.File) != 0) {
    Failed(Record_, "recording");
  }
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
  if (Record_.File) {
    // Written out at once: a crash loses no frame that ran.
    char line[kFrameLineBytes];
    const size_t length = FrameLine(input, line);
    if (std::fwrite(line, 1, length, Record_.File) != length || std::fflush(Record_.File) != 0) {
      Failed(Record_, "recording");
    }
  }
  return input;
}

void PlayRecorder::Present(const uint32_t* pixels, int width, int height) {
  Phase_ = Phase::Between;
  if (Writer_ && NowMs() - LastTraceFlush_ >= kTraceFlushMs) FlushTrace();
  Inner_.Present(pixels, width, height);
}
