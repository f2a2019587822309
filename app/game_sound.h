// GameSound: everything that makes the game heard, made once a run and kept across games. The
// cues are synthesised, the mixer plays them on SDL's audio device (without one the game is
// silent, after one warning line), every game's form tells its events to the cue listener, and
// the player's mute and volume commands go to the sound controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "audio/cues.h"
#include "audio/mixer.h"
#include "core/form1.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/services/shell_command.h"
#include "shell/settings.h"
#include "shell/sound/sound_controls.h"
#include "shell/sound/sound_cues.h"

class GameSound {
 public:
  // settings is the shell's copy of the saved ones and save writes them; mutedForThisRun is
  // --mute.
  GameSound(Settings& settings, std::function<void()> save, bool mutedForThisRun);

  // A new game's form: whatever still sounds from the last game stops, and the form is heard.
  void Listen(Form1& form);

  // Mute, VolumeUp and VolumeDown are the sound's; true when the command was one of them. now is
  // the shell's clock in milliseconds, for the notice.
  bool Command(ShellCommand command, uint32_t now);

  // "Volume 70" or "Muted" for a moment after a change, else "": for the shell to draw.
  std::string Notice(uint32_t now) const { return Controls_.Notice(now); }

 private:
  audio::CueBank Bank_;
  audio::Mixer Mixer_;
  SoundControls Controls_;
  SoundCues Cues_;
  // Opened last, once the mixer is set to the saved volume and mute, so nothing plays too loud
  // for a moment; closed first.
  SdlAudio Output_;
};
