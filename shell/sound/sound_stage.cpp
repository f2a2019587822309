// The sound the desktop and the page share: the mixer, the cue listener, the controls.
#include "shell/sound/sound_stage.h"

#include <utility>

#include "shell/game_shell.h"

// The old controls refer to the previous settings, so they are dropped even when the sound is not
// up and no new ones can be made yet.
void SoundStage::UseSettings(Settings& settings, std::function<void()> save, bool mutedForThisRun) {
  Settings_ = &settings;
  Save_ = std::move(save);
  MutedForThisRun_ = mutedForThisRun;
  Controls_.reset();
  if (Parts_) MakeControls();
}

// Parts_ must be set. Save_ is copied, not moved, because ComeUp may need it after UseSettings has
// run.
void SoundStage::MakeControls() {
  if (Settings_) Controls_.emplace(Parts_->Mixer, *Settings_, Save_, MutedForThisRun_);
}

// The form is remembered before the check, so that ComeUp can attach it later.
void SoundStage::Listen(Form1& form) {
  Form_ = &form;
  if (!Parts_) return;
  Parts_->Mixer.StopAll();
  Parts_->Cues.NewGame();
  form.AttachEvents(Parts_->Cues);
}

void SoundStage::ComeUp(std::unique_ptr<audio::CueBank> bank) {
  Parts_ = std::make_unique<Parts>(std::move(bank));
  // Comes before the form is attached, so the SoundControls constructor has set volume and mute
  // before an event can play a cue.
  MakeControls();
  if (Form_) Form_->AttachEvents(Parts_->Cues);
}

// A sound command returns true even without controls: it is recognised, though nothing happens.
bool SoundStage::Command(ShellCommand command, uint32_t now) {
  switch (command) {
    case ShellCommand::Mute:
      if (Controls_) Controls_->ToggleMute(now);
      return true;
    case ShellCommand::VolumeUp:
      if (Controls_) Controls_->VolumeUp(now);
      return true;
    case ShellCommand::VolumeDown:
      if (Controls_) Controls_->VolumeDown(now);
      return true;
    case ShellCommand::ToggleMusic:
      if (Controls_) Controls_->ToggleMusic(now);
      return true;
    default:
      return false;
  }
}

std::string SoundStage::Notice(uint32_t now) const {
  return Controls_ ? Controls_->Notice(now) : std::string();
}

// The handlers capture this stage, and one the clock, by reference, so both must outlive their use
// by the shell.
void SoundStage::HearRun(GameShell& shell, Host& clock, bool mutedForThisRun) {
  UseSettings(
      shell.CurrentSettings(), [&shell] { shell.SaveSettings(); }, mutedForThisRun);
  shell.OnNewGame([this](const NewGame& game) { Listen(game.Form); });
  shell.OnNotice([this](uint32_t now) { return Notice(now); });
  shell.OnOtherCommand(
      [this, &clock](ShellCommand command) { Command(command, clock.GetTickCount()); });
}
