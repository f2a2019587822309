// PlayRecorder: between the shell and the real host, it passes everything on and writes down
// what the game did: the recording (the seed Randomize used, then each frame's input record as
// the game read it) and the frame trace (the trace sink on the game's drawing, an R line for
// every Rnd as TracedRandom writes it). Each game of a run gets its own files: the first game the
// ones named, later games (play again) the same names numbered, GameFileName. Frames that do not
// run read no record, so they write nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/warnings.h"
#include "replay/trace_recorder.h"
#include "replay/trace_writer.h"
#include "replay/traced_random.h"
#include "services/dx8.h"

class PlayRecorder final : public TracedRandom {
 public:
  struct Files {
    std::optional<std::string> Record;  // --record FILE
    std::optional<std::string> Trace;   // --trace FILE
  };
  // Creates the first game's files at once, before any window: one that cannot be created
  // throws FileError naming it. seedOf tells the seed of inner's last Randomize; warn hears
  // the failures later on (a later game's file, a full disk), which never stop the game.
  PlayRecorder(Host& inner, std::function<uint32_t()> seedOf, const Files& files, WarningSink warn);
  ~PlayRecorder() override;
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // Game number (from 1) has just been made: the one before ends (END input: it was left at a
  // frame start) and this one's trace sink is attached to its drawing services.
  void BeginGame(int number, DX8& dx8, const bool& gameStarted);
  // The program ended through its end of program rather than an error, for cause: the trace's
  // END line, "ended" when the game ended itself, "input" when the player ended it from outside
  // (the window closed, Quit from the pause) or the replay ran out. A frame cut off before it
  // read its record did not happen, and leaves the trace. After an error there is no END line,
  // as in the simulator.
  void Finish(StopCause cause);

  void Randomize() override;
  void FrameStarting() override;
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override;

 private:
  struct Output {
    std::string Path;
    std::FILE* File = nullptr;
    bool Warned = false;
  };
  // Where the game stands: a frame starting, reading its record (a frame that ends here did not
  // happen), a frame under way, or between frames.
  enum class Phase { Between, Starting, Reading, InFrame };

  void Open(Output& out, const std::string& path, const char* what, bool firstGame);
  void Close(Output& out, const char* what);
  void Failed(Output& out, const char* what);
  void EndGame(const char* how);
  void FlushTrace();

  std::function<uint32_t()> SeedOf_;
  Files Names_;
  WarningSink Warn_;
  Output Record_;
  Output Trace_;
  std::unique_ptr<TraceWriter> Writer_;
  std::unique_ptr<TraceRecorder> Sink_;
  int Game_ = 0;
  bool Ended_ = false;  // this game's END line is written
  Phase Phase_ = Phase::Between;
  int64_t LastTraceFlush_ = 0;  // steady clock, milliseconds
};
