// The Load handler's order, a frame at a time.
#include "shell/form_steps.h"

bool FormSteps::Next(Form1& form) {
  if (Phase_ == Phase::StartUp) {
    form.StartUp();
    Phase_ = Phase::Title;
  }
  if (Phase_ == Phase::Title) {
    if (!form.GameStarted) {
      form.TitleFrame();
      if (!form.GameStarted) return true;
    }
    // The frame that chose START is finished; the game starts before the next frame.
    form.StartGame();
    Phase_ = Phase::Game;
    return true;
  }
  if (!form.GameRunning) return false;
  form.GameFrame();
  return true;
}
