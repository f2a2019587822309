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

// The listener every form is given: the game's events go to the cues once the sound is up.
class PageSound::LateEvents final : public GameEvents {
 public:
  explicit LateEvents(const PageSound& sound) : Sound_(sound) {}

  void PlayerFired(float X, int32_t WeaponLevel) override {
    if (SoundCues* cues = Cues()) cues->PlayerFired(X, WeaponLevel);
  }
  void EnemyFired(float X, const EnemyEventInfo& Enemy) override {
    if (SoundCues* cues = Cues()) cues->EnemyFired(X, Enemy);
  }
  void EnemyHit(float X, const EnemyEventInfo& Enemy, float HP) override {
    if (SoundCues* cues = Cues()) cues->EnemyHit(X, Enemy, HP);
  }
  void EnemyExploded(float X, const EnemyEventInfo& Enemy) override {
    if (SoundCues* cues = Cues()) cues->EnemyExploded(X, Enemy);
  }
  void PowerUpCollected(float X) override {
    if (SoundCues* cues = Cues()) cues->PowerUpCollected(X);
  }
  void ShipHit(float X, float Damage) override {
    if (SoundCues* cues = Cues()) cues->ShipHit(X, Damage);
  }
  void LevelGained(int32_t SkillLevel) override {
    if (SoundCues* cues = Cues()) cues->LevelGained(SkillLevel);
  }
  void WaveAnnounced(int32_t Wave) override {
    if (SoundCues* cues = Cues()) cues->WaveAnnounced(Wave);
  }
  void ShipLost(float X) override {
    if (SoundCues* cues = Cues()) cues->ShipLost(X);
  }
  void ButtonHovered(TitleButton Button) override {
    if (SoundCues* cues = Cues()) cues->ButtonHovered(Button);
  }
  void ButtonPressed(TitleButton Button) override {
    if (SoundCues* cues = Cues()) cues->ButtonPressed(Button);
  }

 private:
  SoundCues* Cues() const { return Sound_.Parts_ ? &Sound_.Parts_->Cues : nullptr; }

  const PageSound& Sound_;
};

PageSound::PageSound()
    : Bank_(std::make_unique<audio::CueBank>(audio::CueBank::OneAtATime{})),
      Events_(std::make_unique<LateEvents>(*this)) {}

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
  if (Parts_) {
    Parts_->Mixer.StopAll();
    Parts_->Cues.NewGame();
  }
  form.AttachEvents(*Events_);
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
    default:
      break;
  }
}

std::string PageSound::Notice(uint32_t now) {
  if (Bank_ && !Bank_->MakeNext()) {
    Parts_ = std::make_unique<Parts>(std::move(Bank_));
    if (Settings_)
      Controls_ = std::make_unique<SoundControls>(Parts_->Mixer, *Settings_, Save_, false);
  }
  return Controls_ ? Controls_->Notice(now) : std::string();
}
