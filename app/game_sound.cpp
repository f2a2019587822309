// The game's sound put together: bank, mixer, controls, listener and the audio device.
#include "app/game_sound.h"

#include <utility>

GameSound::GameSound(Settings& settings, std::function<void()> save, bool mutedForThisRun)
    : Mixer_(Bank_),
      Controls_(Mixer_, settings, std::move(save), mutedForThisRun),
      Cues_(Mixer_),
      Output_(Mixer_) {}

void GameSound::Listen(Form1& form) {
  Mixer_.StopAll();
  Cues_.NewGame();
  form.AttachEvents(Cues_);
}

bool GameSound::Command(ShellCommand command, uint32_t now) {
  switch (command) {
    case ShellCommand::Mute:
      Controls_.ToggleMute(now);
      return true;
    case ShellCommand::VolumeUp:
      Controls_.VolumeUp(now);
      return true;
    case ShellCommand::VolumeDown:
      Controls_.VolumeDown(now);
      return true;
    default:
      return false;
  }
}
