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
