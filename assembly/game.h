// Game: one game put together over a host, as every program and test makes it: the input
// module, the drawing services and the form, with no sink and no listener attached yet. The
// shell makes one for each game of a run; the simulator, the benchmarks and the tests make
// theirs the same way, so a new host needs nothing more than this to run the game.
#pragma once

#include <optional>

#include "core/form1.h"
#include "core/game_events.h"
#include "platform/errors.h"
#include "services/draw_sink.h"
#include "services/dx8.h"
#include "services/host.h"
#include "services/inputs.h"

class Game {
 public:
  // host must outlive the game.
  explicit Game(Host& host) : Dx8(host, In), Form(Dx8, In, host) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Sends the game's drawing to sink too, after the sinks attached before; sink must outlive
  // the game.
  void AttachSink(DrawSink& sink) { Dx8.AttachSink(sink); }
  // Sends what the game tells besides its pictures to events; events must outlive the game.
  void AttachEvents(GameEvents& events) { Form.AttachEvents(events); }

  // Runs the start-up and both loops until the run ends without a fault, and says why it
  // ended. Platform and run-time errors, and whatever else a host throws, pass through.
  StopCause Run();
  // The same run a frame at a time, for a shell whose loop cannot block (the page hands each
  // animation frame back to the browser) and which answers the player's commands between frames:
  // the Load handler's pieces in its order (StartUp, TitleFrame until the game starts, StartGame
  // right after the frame that chose START, GameFrame while the game runs). PrepareFrame runs
  // what comes before the next frame (the start-up, the game's start), once; RunFrame runs that
  // frame. Each says why the run ended once it has; errors pass through as from Run.
  std::optional<StopCause> PrepareFrame();
  std::optional<StopCause> RunFrame();
  // Both at once: one frame, with what comes before it.
  std::optional<StopCause> Step();

  Inputs In;
  DX8 Dx8;
  Form1 Form;

 private:
  enum class Phase { StartUp, Title, Game };
  Phase Phase_ = Phase::StartUp;
};
