// FormSteps: the Load handler's start-up and two loops taken one frame at a time, for a host whose
// loop cannot block (the page hands each animation frame back to the browser). The form's own
// pieces run in the Load handler's order (StartUp, TitleFrame until the game starts, StartGame,
// GameFrame while the game runs), so the frames and their trace are the Load handler's.
#pragma once

#include "core/form1.h"

class FormSteps {
 public:
  // Runs the next frame: start-up before the first title frame, the game start right after the
  // title frame that chose START. False once the Load handler would have returned. A frame that
  // throws before it began (FrameDeferred from its frame start) is run again by the next call;
  // the game's ways out (End, a run-time error) pass through.
  bool Next(Form1& form);

 private:
  enum class Phase { StartUp, Title, Game };
  Phase Phase_ = Phase::StartUp;
};
