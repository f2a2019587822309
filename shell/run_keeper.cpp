// Keeping each game's recording among the recent runs: a file made per game, a recorder per
// file, and pruning once the game has begun.
#include "shell/run_keeper.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "replay/file_error.h"

RunKeeper::RunKeeper(Host& inner, std::function<uint32_t()> seedOf, RecentRuns runs,
                     WarningSink warn, Clock clock)
    : ForwardingHost(inner),
      SeedOf_(std::move(seedOf)),
      Runs_(std::move(runs)),
      Warn_(std::move(warn)),
      Clock_(std::move(clock)) {}

RunKeeper::~RunKeeper() {
  EndGame(StopCause::InputEnded);
}

void RunKeeper::Warn(const std::string& text) {
  if (Warned_) return;
  Warned_ = true;
  if (Warn_) Warn_(text);
}

void RunKeeper::BeginGame(DX8& dx8, const bool& gameStarted) {
  EndGame(StopCause::InputEnded);
  GameStarted_ = &gameStarted;
  WriteFailed_ = false;
  const RecentRuns::Made made = Runs_.Create(Clock_());
  if (!made.Error.empty()) {
    Warn("recent run not kept: " + made.Error + "; the game plays on");
    return;
  }
  Path_ = made.Path;
  try {
    // The recorder's later failures (a full disk) come through the one warning too.
    Recorder_.emplace(Inner_, SeedOf_, PlayRecorder::Files{Path_, std::nullopt},
                      [this](const std::string& text) {
                        WriteFailed_ = true;
                        Warn(text);
                      });
    // Each recorder has the one game: its first, with no numbered files after it.
    Recorder_->BeginGame(1, dx8, gameStarted);
  } catch (const FileError& e) {
    Recorder_.reset();
    Warn(std::string("recent run not kept: ") + e.what() + "; the game plays on");
    std::error_code ignored;
    std::filesystem::remove(Path_, ignored);
    Path_.clear();
  }
}

void RunKeeper::Finish(StopCause cause) {
  EndGame(cause);
}

void RunKeeper::EndGame(StopCause cause) {
  GameStarted_ = nullptr;
  if (Recorder_) {
    Recorder_->Finish(cause);
    Recorder_.reset();
  }
  if (!Path_.empty() && !Began_) {
    std::error_code ignored;
    std::filesystem::remove(Path_, ignored);
  }
  Path_.clear();
  Began_ = false;
}

FrameInput RunKeeper::ReadFrameInput() {
  // The flag is read only here: a frame is being read, so its game is alive.
  if (!Began_ && GameStarted_ && *GameStarted_) {
    Began_ = true;
    // A run the disk has no room for is no reason to lose an older one.
    if (!Path_.empty() && !WriteFailed_) Runs_.Prune();
  }
  return Current().ReadFrameInput();
}
