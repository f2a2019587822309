// RunKeeper: between the shell and the host, keeps every game played among the recent runs, so a
// good run is never lost for want of --record. Each game gets a new file in the runs folder,
// written by a PlayRecorder of its own exactly as --record writes (a line a frame, each flushed),
// so a crash keeps what was played. A game left before it began (at the title) is no run, and its
// file goes again. A folder that cannot be written or a full disk is one warning in the whole
// program's run; the game plays on, and a run the disk had no room for pushes out no older one.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/warnings.h"
#include "replay/play_recorder.h"
#include "services/dx8.h"
#include "services/forwarding_host.h"
#include "shell/recent_runs.h"

class RunKeeper final : public ForwardingHost {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // seedOf tells the seed of inner's last Randomize, as for the recorder; clock, when each game
  // begins (its file's name).
  RunKeeper(Host& inner, std::function<uint32_t()> seedOf, RecentRuns runs, WarningSink warn,
            Clock clock = std::chrono::system_clock::now);
  ~RunKeeper() override;
  RunKeeper(const RunKeeper&) = delete;
  RunKeeper& operator=(const RunKeeper&) = delete;

  // A game has just been made (GameShell::OnNewGame), before its start-up: the game before is
  // closed and this one gets its file. gameStarted is the game's own flag, read while it runs
  // frames: once it is set the game is a run, and the oldest runs past the kept number go.
  void BeginGame(DX8& dx8, const bool& gameStarted);
  // The program ended (for cause): the last game's file is closed.
  void Finish(StopCause cause);

  // Every call goes through the game's own recorder while it has one, to the inner host else.
  void OpenWindow() override { Current().OpenWindow(); }
  void Show() override { Current().Show(); }
  std::string ProgramFolder() override { return Current().ProgramFolder(); }
  uint32_t GetTickCount() override { return Current().GetTickCount(); }
  void Randomize() override { Current().Randomize(); }
  float Rnd() override { return Current().Rnd(); }
  void DoEvents() override { Current().DoEvents(); }
  void FrameStarting() override { Current().FrameStarting(); }
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override {
    Current().Present(pixels, width, height);
  }
  ImageLoader& Images() override { return Current().Images(); }
  GlyphLoader& Glyphs() override { return Current().Glyphs(); }

 private:
  Host& Current() { return Recorder_ ? static_cast<Host&>(*Recorder_) : Inner_; }
  // Closes the game's file; one whose game never began is removed.
  void EndGame(StopCause cause);
  void Warn(const std::string& text);

  std::function<uint32_t()> SeedOf_;
  RecentRuns Runs_;
  WarningSink Warn_;
  Clock Clock_;
  std::optional<PlayRecorder> Recorder_;
  std::string Path_;                   // the file of the game under way; empty when it has none
  const bool* GameStarted_ = nullptr;  // the game under way's, while it runs frames
  bool Began_ = false;                 // the game under way has left its title
  bool WriteFailed_ = false;           // its file could not take everything written to it
  bool Warned_ = false;
};
