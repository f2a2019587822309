// PlayRecorder: between the shell and the real host, it passes everything on and writes down
// what the game did: the recording (the seed Randomize used, then each frame's input record as
// the game read it) and the frame trace (the trace sink on the game's drawing, an R line for
// every Rnd as TracedRandom writes it). Each game of a run gets its own files: the first game the
// ones named, later games (play again) the same names numbered, GameFileName, always new files.
// Frames that do not run read no record, so they write nothing. A file that cannot be written
// (a full disk) stops that game's writing of it at its last whole line, with one warning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/files/line_file.h"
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
  // Opens the first game's files at once, before any window, and holds them (a lock) so no
  // other game writes into them; their old text stays until the first game begins. One that
  // cannot be created, or that another game is writing, throws FileError naming it. seedOf
  // tells the seed of inner's last Randomize; warn hears the failures later on (a later game's
  // file, a full disk), which never stop the game. Made but never begun (the start failed),
  // the files are left as they were: a file that was not there is removed again.
  PlayRecorder(Host& inner, std::function<uint32_t()> seedOf, const Files& files, WarningSink warn);
  ~PlayRecorder() override;
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // Game number (from 1) has just been made: the one before ends (END input: it was left at a
  // frame start) and this one's trace sink is attached to its drawing services. A later game's
  // files are made anew, never over an existing file: one taken (left from an earlier run)
  // moves the game on to the next number whose files are all free, with a warning saying so.
  void BeginGame(int number, DX8& dx8, const bool& gameStarted);
  // The file this game's recording goes to; empty when it has none.
  std::string RecordingName() const { return Record_.File.Open() ? Record_.Path : std::string(); }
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
    explicit Output(const char* what) : What(what) {}
    const char* What;  // "recording", "trace"
    std::string Path;  // this game's file
    LineFile File;
    bool Warned = false;
  };
  // Where the game stands: a frame starting, reading its record (a frame that ends here did not
  // happen), a frame under way, or between frames.
  enum class Phase { Between, Starting, Reading, InFrame };

  void OpenFirstGame(Output& out, const std::string& path);
  void OpenLaterGame(int number);
  void Close(Output& out);
  void Failed(Output& out);
  void EndGame(const char* how);
  void FlushTrace();

  std::function<uint32_t()> SeedOf_;
  Files Names_;
  WarningSink Warn_;
  Output Record_{"recording"};
  Output Trace_{"trace"};
  int RecordedFrames_ = 0;  // this game's frame lines in its recording
  int NextNumber_ = 2;      // the lowest number a later game's files may take
  std::unique_ptr<TraceWriter> Writer_;
  std::unique_ptr<TraceRecorder> Sink_;
  int Game_ = 0;
  bool Ended_ = false;  // this game's END line is written
  Phase Phase_ = Phase::Between;
  int64_t LastTraceFlush_ = 0;  // steady clock, milliseconds
};
