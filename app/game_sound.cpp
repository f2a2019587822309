// The game's sound put together: bank, mixer, controls, listener and the audio device, made on
// a starter thread and handed to the game thread once whole.
#include "app/game_sound.h"

#include <cstdio>
#include <exception>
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

GameSound::GameSound(Settings& settings, std::function<void()> save, bool mutedForThisRun)
    : Settings_(settings), Save_(std::move(save)), MutedForThisRun_(mutedForThisRun) {
  Starter_ = std::thread([this] {
    // Memory running out here leaves the game silent, as a missing device does: an exception let
    // out of a thread would end the program without a word.
    try {
      Bank_ = std::make_unique<audio::CueBank>();
    } catch (const std::exception&) {
      Bank_.reset();
    }
    CuesReady_.store(true, std::memory_order_release);
  });
}

GameSound::~GameSound() {
  Parts_.reset();  // the device first, while the cues it plays still exist
  if (Starter_.joinable()) Starter_.join();
}

bool GameSound::Start() {
  if (Parts_ || !Starter_.joinable()) return true;
  if (!CuesReady_.load(std::memory_order_acquire)) return false;
  Starter_.join();
  if (!Bank_) {
    // Up, as far as it goes: silent after one warning, as without a device.
    std::fputs("starvolley: no sound: out of memory while making the sounds\n", stderr);
    return true;
  }
  Parts_ = std::make_unique<Parts>(std::move(Bank_), Settings_, Save_, MutedForThisRun_);
  // The game so far went unheard; its events are heard from here on, the cue listener as new.
  if (Form_) Form_->AttachEvents(Parts_->Cues);
  return true;
}

void GameSound::Listen(Form1& form) {
  Form_ = &form;
  if (!Parts_) return;
  Parts_->Mixer.StopAll();
  Parts_->Cues.NewGame();
  form.AttachEvents(Parts_->Cues);
}

bool GameSound::Command(ShellCommand command, uint32_t now) {
  const bool sounds = command == ShellCommand::Mute || command == ShellCommand::VolumeUp ||
                      command == ShellCommand::VolumeDown || command == ShellCommand::ToggleMusic ||
                      command == ShellCommand::MusicVolumeUp ||
                      command == ShellCommand::MusicVolumeDown;
  Parts* parts = Parts_.get();
  if (!sounds || !parts) return sounds;
  switch (command) {
    case ShellCommand::Mute:
      parts->Controls.ToggleMute(now);
      break;
    case ShellCommand::VolumeUp:
      parts->Controls.VolumeUp(now);
      break;
    case ShellCommand::ToggleMusic:
      parts->Controls.ToggleMusic(now);
      break;
    case ShellCommand::MusicVolumeUp:
      parts->Controls.MusicVolumeUp(now);
      break;
    case ShellCommand::MusicVolumeDown:
      parts->Controls.MusicVolumeDown(now);
      break;
    default:
      parts->Controls.VolumeDown(now);
      break;
  }
  return true;
}

std::string GameSound::Notice(uint32_t now) {
  return Parts_ ? Parts_->Controls.Notice(now) : std::string();
}
