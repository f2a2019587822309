// GameSound: the desktop's sound, made once a run and kept across games: the shared SoundStage
// (mixer, cue listener, controls) played on SDL's audio device (without one the game is silent,
// after one warning).
//
// Synthesising the cues and opening the device take longer than opening the window, so neither
// holds up the first picture: the cues are synthesised on a thread of their own while the game
// starts, and the device is opened on the game's thread (SDL's set-up is not to be shared
// between threads) by Start, which the program puts on the host's list of work that waits for
// the first frame. Until then the game is silent.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "audio/cues.h"
#include "hosts/sdl/sdl_audio.h"
#include "platform/warnings.h"
#include "shell/sound/sound_stage.h"

class GameSound {
 public:
  explicit GameSound(WarningSink warn);
  ~GameSound();
  GameSound(const GameSound&) = delete;
  GameSound& operator=(const GameSound&) = delete;

  // What the shell hooks to (SoundStage::HearRun).
  SoundStage& Stage() { return Stage_; }

  // Brings the sound up on the game's thread once its cues are synthesised: the mixer set to the
  // saved volume and mute, then the audio device. True once it is up (silent, after a warning,
  // without a device); false while the cues are still coming.
  bool Start();

 private:
  WarningSink Warn_;
  std::unique_ptr<audio::CueBank> Bank_;  // written by the starter thread until CuesReady_
  std::atomic<bool> CuesReady_{false};
  std::thread Starter_;
  SoundStage Stage_;
  // Opened last, once the mixer is set to the saved volume and mute, so nothing plays too loud
  // for a moment; closed first.
  std::optional<SdlAudio> Output_;
};
