// PageSound: the game heard on the page, made once and kept across runs and games, as the
// desktop's sound is: the cues synthesised by our own code, the mixer, the player's mute and
// volume, each game's events as cues, and WebAudio playing the mixer. The page has no thread to
// synthesise on, so the cues are made one an animation frame from the first on (a few
// milliseconds each), and the sound comes up once all are made; until then the game is silent
// and the sound's keys do nothing, as on the desktop before its sound is up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/cues.h"
#include "core/form1.h"
#include "core/game_events.h"
#include "services/shell_command.h"
#include "shell/settings.h"
#include "shell/sound/sound_controls.h"
#include "shell/sound/sound_cues.h"

class PageSound {
 public:
  PageSound();
  ~PageSound();
  PageSound(const PageSound&) = delete;
  PageSound& operator=(const PageSound&) = delete;

  // A new run's shell: its copy of the saved settings (which must outlive its use, until the
  // next run's), and how to save them.
  void UseSettings(Settings& settings, std::function<void()> save);
  // A new game's form: whatever still sounds stops, and the form is heard (from the sound's
  // coming up on, if it is not up yet). form must outlive its game's frames.
  void Listen(Form1& form);
  // The cue listener the replay theatre's game is heard through; none until the cues are made.
  SoundCues* Cues();
  // Mute, VolumeUp and VolumeDown; now is the shell's clock in milliseconds, for the notice.
  void Command(ShellCommand command, uint32_t now);
  // Makes the next cue, and brings the sound up once all are made. The page calls it once an
  // animation frame, beside the game's frames rather than inside one: a fast replay's frames
  // then make their cues at a played game's pace, and a game frame is the game's work alone.
  void MakeNextCue();
  // The notice to draw ("Volume 70", "Muted" for a moment after a change, else "").
  std::string Notice(uint32_t now);

 private:
  struct Parts;

  std::unique_ptr<audio::CueBank> Bank_;
  Settings* Settings_ = nullptr;
  std::function<void()> Save_;
  std::unique_ptr<Parts> Parts_;
  std::unique_ptr<SoundControls> Controls_;
  Form1* Form_ = nullptr;  // the game being heard
};
