// The page's sound put together: bank, mixer, listener and WebAudio, and the run's controls.
#include "web/page_sound.h"

#include <utility>

#include "audio/mixer.h"
#include "hosts/web/web_audio.h"
#include "shell/sound/sound_cues.h"

struct PageSound::Parts {
  explicit Parts(std::unique_ptr<audio::CueBank> bank)
      : Bank(std::move(bank)), Mixer(*Bank), Cues(Mixer), Output(Mixer) {}

  std::unique_ptr<audio::CueBank> Bank;
  audio::Mixer Mixer;
  SoundCues Cues;
  WebAudio Output;  // closed first
};

PageSound::PageSound() : Bank_(std::make_unique<audio::CueBank>(audio::CueBank::OneAtATime{})) {}

PageSound::~PageSound() {
  Controls_.reset();
  Parts_.reset();
}

void PageSound::UseSettings(Settings& settings, std::function<void()> save) {
  Settings_ = &settings;
  Save_ = std::move(save);
  Controls_.reset();
  if (Parts_) Controls_ = std::make_unique<SoundControls>(Parts_->Mixer, settings, Save_, false);
}

void PageSound::Listen(Form1& form) {
  Form_ = &form;
  if (!Parts_) return;
  Parts_->Mixer.StopAll();
  Parts_->Cues.NewGame();
  form.AttachEvents(Parts_->Cues);
}

void PageSound::Command(ShellCommand command, uint32_t now) {
  if (!Controls_) return;
  switch (command) {
    case ShellCommand::Mute:
      Controls_->ToggleMute(now);
      break;
    case ShellCommand::VolumeUp:
      Controls_->VolumeUp(now);
      break;
    case ShellCommand::VolumeDown:
      Controls_->VolumeDown(now);
      break;
    case ShellCommand::ToggleMusic:
      Controls_->ToggleMusic(now);
      break;
    case ShellCommand::MusicVolumeUp:
      Controls_->MusicVolumeUp(now);
      break;
    case ShellCommand::MusicVolumeDown:
      Controls_->MusicVolumeDown(now);
      break;
    default:
      break;
  }
}

void PageSound::MakeNextCue() {
  if (!Bank_ || Bank_->MakeNext()) return;
  Parts_ = std::make_unique<Parts>(std::move(Bank_));
  // The game so far went unheard; its events are heard from here on, the cue listener as new.
  if (Form_) Form_->AttachEvents(Parts_->Cues);
  if (Settings_)
    Controls_ = std::make_unique<SoundControls>(Parts_->Mixer, *Settings_, Save_, false);
}

std::string PageSound::Notice(uint32_t now) {
  return Controls_ ? Controls_->Notice(now) : std::string();
}
