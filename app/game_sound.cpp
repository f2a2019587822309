// The game's sound put together: bank, mixer, controls, listener and the audio device, made on
// a starter thread and handed to the game thread once whole.
#include "app/game_sound.h"

#include <utility>

#include "audio/mixer.h"
#include "hosts/sdl/sdl_audio.h"
#include "shell/sound/sound_controls.h"
#include "shell/sound/sound_cues.h"

struct GameSound::Parts {
  Parts(std::unique_ptr<audio::CueBank> bank, Settings& settings, std::function<void()> save,
        bool mutedForThisRun)
      : Bank(std::move(bank)),
        Mixer(*Bank),
        Controls(Mixer, settings, std::move(save), mutedForThisRun),
        Cues(Mixer),
        Output(Mixer) {}

  std::unique_ptr<audio::CueBank> Bank;
  audio::Mixer Mixer;
  SoundControls Controls;
  SoundCues Cues;
  // Opened last, once the mixer is set to the saved volume and mute, so nothing plays too loud
  // for a moment; closed first.
  SdlAudio Output;
};

// The listener every form is given: it passes the game's events to the cue listener once the
// sound is ready, and lets them go unheard before.
class GameSound::LateEvents final : public GameEvents {
 public:
  explicit LateEvents(const GameSound& sound) : Sound_(sound) {}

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

  const GameSound& Sound_;
};

GameSound::GameSound(Settings& settings, std::function<void()> save, bool mutedForThisRun)
    : Settings_(settings),
      Save_(std::move(save)),
      MutedForThisRun_(mutedForThisRun),
      Events_(std::make_unique<LateEvents>(*this)) {
  Starter_ = std::thread([this] {
    Bank_ = std::make_unique<audio::CueBank>();
    CuesReady_.store(true, std::memory_order_release);
  });
}

GameSound::~GameSound() {
  Parts_.reset();  // the device first, while the cues it plays still exist
  if (Starter_.joinable()) Starter_.join();
}

void GameSound::BringUp() {
  if (Parts_ || FramesFinished_ < 2 || !CuesReady_.load(std::memory_order_acquire)) return;
  Starter_.join();
  Parts_ = std::make_unique<Parts>(std::move(Bank_), Settings_, Save_, MutedForThisRun_);
}

void GameSound::Listen(Form1& form) {
  if (Parts_) {
    Parts_->Mixer.StopAll();
    Parts_->Cues.NewGame();
  }
  // A listener made ready later starts on a new game's title, as NewGame leaves it.
  form.AttachEvents(*Events_);
}

bool GameSound::Command(ShellCommand command, uint32_t now) {
  const bool sounds = command == ShellCommand::Mute || command == ShellCommand::VolumeUp ||
                      command == ShellCommand::VolumeDown;
  Parts* parts = Parts_.get();
  if (!sounds || !parts) return sounds;
  switch (command) {
    case ShellCommand::Mute:
      parts->Controls.ToggleMute(now);
      break;
    case ShellCommand::VolumeUp:
      parts->Controls.VolumeUp(now);
      break;
    default:
      parts->Controls.VolumeDown(now);
      break;
  }
  return true;
}

std::string GameSound::Notice(uint32_t now) {
  if (FramesFinished_ < 2) ++FramesFinished_;
  BringUp();
  return Parts_ ? Parts_->Controls.Notice(now) : std::string();
}
