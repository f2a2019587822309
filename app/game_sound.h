// GameSound: everything that makes the game heard, made once a run and kept across games. The
// cues are synthesised, the mixer plays them on SDL's audio device (without one the game is
// silent, after one warning line), every game's form tells its events to the cue listener, and
// the player's mute and volume commands go to the sound controls.
//
// Synthesising the cues and opening the device take longer than opening the window, so neither
// holds up the first picture: the cues are synthesised on a thread of their own while the game
// starts, and the device is opened on the game's thread (SDL's set-up is not to be shared
// between threads) by Start, which the program puts on the host's list of work that waits for
// the first frame. Until then the game is silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "audio/cues.h"
#include "core/form1.h"
#include "core/game_events.h"
#include "services/shell_command.h"
#include "shell/settings.h"

class GameSound {
 public:
  // settings is the shell's copy of the saved ones and save writes them; mutedForThisRun is
  // --mute.
  GameSound(Settings& settings, std::function<void()> save, bool mutedForThisRun);
  ~GameSound();
  GameSound(const GameSound&) = delete;
  GameSound& operator=(const GameSound&) = delete;

  // A new game's form: whatever still sounds from the last game stops, and the form is heard
  // (from Start on, if the sound is not up yet). form must outlive its game's frames.
  void Listen(Form1& form);

  // Brings the sound up on the game's thread once its cues are synthesised: the mixer set to the
  // saved volume and mute, then the audio device, and the game's form heard. True once it is up
  // (silent, after a warning, without a device); false while the cues are still coming.
  bool Start();

  // Mute, VolumeUp, VolumeDown, ToggleMusic and the music's volume are the sound's; true when the
  // command was one of them. now is the shell's clock in milliseconds, for the notice.
  bool Command(ShellCommand command, uint32_t now);

  // "Volume 70" or "Muted" for a moment after a change, else "", for the shell to draw over
  // each picture.
  std::string Notice(uint32_t now);

 private:
  struct Parts;

  Settings& Settings_;
  std::function<void()> Save_;
  bool MutedForThisRun_;
  std::unique_ptr<audio::CueBank> Bank_;  // written by the starter thread until CuesReady_
  std::atomic<bool> CuesReady_{false};
  std::thread Starter_;
  std::unique_ptr<Parts> Parts_;  // the sound, once up
  Form1* Form_ = nullptr;         // the game being heard
};
