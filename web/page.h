// Page: the game on the web page. It keeps the page's host, the saved settings and best, and
// one run after another: a run is the shell over the recorder (every game is recorded in the
// page's memory, and traced when asked) over a replay's input when the page plays a recording.
// Each animation frame the browser hands it, Tick runs one game frame (as many as fit while a
// fast replay plays); when the run is over the last picture stays with "Press Enter or click to
// play again", and either starts a fresh run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/web/web_host.h"
#include "platform/errors.h"
#include "services/frame_input.h"
#include "shell/best_record.h"
#include "shell/settings.h"
#include "web/page_sound.h"

// What the page's address asks for (index.html?replay=URL&fast=1&trace=1&seed=N&rnd=URL).
struct PageOptions {
  std::optional<std::vector<FrameInput>> Replay;  // the recording's frames, checked whole
  std::optional<uint32_t> Seed;                   // &seed=N, else the recording's
  std::optional<std::vector<float>> RandomValues;
  bool Fast = false;   // as many frames a tick as fit
  bool Trace = false;  // the trace of the run, for window.starvolley.trace
};

class Page {
 public:
  explicit Page(PageOptions options);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // One animation frame of the page.
  void Tick();

 private:
  struct Run;
  void StartRun();
  void EndRun(StopCause stopped);
  // Tells the host where the game's cursor stands before a frame.
  void TellCursor();

  PageOptions Options_;
  WebHost Host_;
  PageSound Sound_;
  SettingsStore Settings_;
  BestStore Best_;
  std::unique_ptr<Run> Run_;
  int Runs_ = 0;
  bool RestartAsked_ = false;
  // The run's frames so far and the time they took, for the figures (bench/web_figures.py).
  int Steps_ = 0;
  double StepMilliseconds_ = 0;
  bool Over_ = false;
};
