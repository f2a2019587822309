// GameSound: everything that makes the game heard, made once a run and kept across games. The
// cues are synthesised, the mixer plays them on SDL's audio device (without one the game is
// silent, after one warning line), every game's form tells its events to the cue listener, and
// the player's mute and volume commands go to the sound controls.
//
// Synthesising the cues and opening the device take longer than opening the window, so neither
// holds up the first picture: the cues are synthesised on a thread of their own while the game
// starts, and the device is opened on the game's thread (SDL's set-up is not to be shared
// between threads) once the first frame is on screen. Until then the game is silent.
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

  // A new game's form: whatever still sounds from the last game stops, and the form is heard.
  void Listen(Form1& form);

  // Mute, VolumeUp and VolumeDown are the sound's; true when the command was one of them. now is
  // the shell's clock in milliseconds, for the notice.
  bool Command(ShellCommand command, uint32_t now);

  // Called as each frame is finished, before it is shown: "Volume 70" or "Muted" for a moment
  // after a change, else "", for the shell to draw. From the second frame on, this is where the
  // sound comes up once its cues are ready.
  std::string Notice(uint32_t now);

 private:
  struct Parts;
  class LateEvents;

  // Takes the cues from the starter thread and opens the device once both the cues and the
  // first frame are done.
  void BringUp();

  Settings& Settings_;
  std::function<void()> Save_;
  bool MutedForThisRun_;
  std::unique_ptr<audio::CueBank> Bank_;  // written by the starter thread until CuesReady_
  std::atomic<bool> CuesReady_{false};
  std::thread Starter_;
  int FramesFinished_ = 0;
  std::unique_ptr<Parts> Parts_;  // the sound, once up
  std::unique_ptr<LateEvents> Events_;
};
