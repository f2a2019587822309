// PageSound: the game heard on the page, made once and kept across runs and games, as the
// desktop's sound is: the shared SoundStage (mixer, cue listener, the player's mute, volume and
// music) played by WebAudio. The page has no thread to synthesise on, so the cues are made one
// an animation frame from the first on (a few milliseconds each), and the sound comes up once
// all are made; until then the game is silent and the sound's keys do nothing, as on the
// desktop before its sound is up.
#pragma once

#include <memory>
#include <optional>

#include "audio/cues.h"
#include "hosts/web/web_audio.h"
#include "shell/sound/sound_stage.h"

class PageSound {
 public:
  PageSound();
  ~PageSound();
  PageSound(const PageSound&) = delete;
  PageSound& operator=(const PageSound&) = delete;

  // What each run's shell hooks to (SoundStage::HearRun).
  SoundStage& Stage() { return Stage_; }
  // Makes the next cue, and brings the sound up once all are made. The page calls it once an
  // animation frame, beside the game's frames rather than inside one: a fast replay's frames
  // then make their cues at a played game's pace, and a game frame is the game's work alone.
  void MakeNextCue();
  // Sends the worklet the sound it will want next (nothing before the sound is up).
  void Pump();

 private:
  std::unique_ptr<audio::CueBank> Bank_;  // until all its cues are made
  SoundStage Stage_;
  std::optional<WebAudio> Output_;  // closed first
};
