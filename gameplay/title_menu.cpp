// The title menu: the enemies fly behind two coloured bands, the title picture and the start
// and quit buttons, worked by the mouse cursor; Escape ends the program here too.
#include "core/form1.h"
#include "objects/support.h"

namespace {
constexpr uint32_t kLeftBandColour = 0x00777799;
constexpr uint32_t kTopBandColour = 0x009999AA;
// How far a hovered button moves to the right of its resting place.
constexpr float kHoverShift = 10;
}  // namespace

void Form1::DoGUI() {
  DoEnemy();
  // On the title screen a wave's countdown ends on the next frame.
  WaveDelay = 0;

  DX.DrawBar(-400, 0, 100, 100, 400, 50, kLeftBandColour);
  DX.DrawBar(-400, -300, 100, 100, 50, 500, kTopBandColour);
  // Drawn before the hover test moves them: a hovered button shows shifted from the next frame.
  DX.DrawObject(*TitleLogo);
  DX.DrawObject(*StartButton);
  DX.DrawObject(*QuitButton);

  Player->X(In.MouseX);
  Player->Y(In.MouseY);

  // Each button keeps its resting X in Angle, so a button still at rest has just come under the
  // cursor. Choosing needs only the button held down, so holding it while moving onto a button
  // chooses that button at once.
  if (Collide(*Player, *StartButton)) {
    if (StartButton->X() == StartButton->Angle()) Events_->ButtonHovered(TitleButton::Start);
    StartButton->X(StartButton->Angle() + kHoverShift);
    if (In.MouseButtons[0]) {
      Events_->ButtonPressed(TitleButton::Start);
      GameStarted = true;
    }
  } else {
    StartButton->X(StartButton->Angle());
  }
  if (Collide(*Player, *QuitButton)) {
    if (QuitButton->X() == QuitButton->Angle()) Events_->ButtonHovered(TitleButton::Quit);
    QuitButton->X(QuitButton->Angle() + kHoverShift);
    if (In.MouseButtons[0]) {
      Events_->ButtonPressed(TitleButton::Quit);
      End();
    }
  } else {
    QuitButton->X(QuitButton->Angle());
  }

  DX.DrawObject(*Player);
  if (In.KeyDown(Key::Escape)) End();
}
