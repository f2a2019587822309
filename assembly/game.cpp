// The game's run: its Load handler, until an end of program says why it stopped.
#include "assembly/game.h"

StopCause Game::Run() {
  try {
    Form.Form_Load();
  } catch (const EndProgram& end) {
    return end.Cause;
  }
  // The Load handler does not come back while the program runs; were it to, the game would
  // have ended itself.
  return StopCause::GameEnded;
}

std::optional<StopCause> Game::PrepareFrame() {
  try {
    if (Phase_ == Phase::StartUp) {
      Form.StartUp();
      Phase_ = Phase::Title;
    }
    if (Phase_ == Phase::Title && Form.GameStarted) {
      // The title frame that chose START is finished: the game starts, and its first frame runs.
      Form.StartGame();
      Phase_ = Phase::Game;
    }
    if (Phase_ == Phase::Game && !Form.GameRunning) return StopCause::GameEnded;
    return std::nullopt;
  } catch (const EndProgram& end) {
    return end.Cause;
  }
}

std::optional<StopCause> Game::RunFrame() {
  try {
    if (Phase_ == Phase::Title) {
      Form.TitleFrame();
    } else {
      Form.GameFrame();
    }
    return std::nullopt;
  } catch (const EndProgram& end) {
    return end.Cause;
  }
}

std::optional<StopCause> Game::Step() {
  if (std::optional<StopCause> ended = PrepareFrame()) return ended;
  return RunFrame();
}
