// SoundStage: what the desktop's and the page's sound have in common, kept once. Once the cues
// are made it holds the mixer over them, the listener that plays each game's events (SoundCues)
// and the player's controls (SoundControls), and it answers the shell's sound commands. Making
// the cues takes longer than the first picture, so until then the game being heard is only
// remembered, and heard from the moment the sound comes up. The device the mixer plays on is
// the program's own (SDL's on the desktop, WebAudio on the page), opened over Mixer once Up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/cues.h"
#include "audio/mixer.h"
#include "core/form1.h"
#include "services/host.h"
#include "services/shell_command.h"
#include "shell/settings.h"
#include "shell/sound/sound_controls.h"
#include "shell/sound/sound_cues.h"

class GameShell;

class SoundStage {
 public:
  SoundStage() = default;
  SoundStage(const SoundStage&) = delete;
  SoundStage& operator=(const SoundStage&) = delete;

  // The run's settings: the shell's copy (it must outlive its use here, until the next call),
  // how to save them, and --mute. The controls are made over them now if the sound is up, or
  // when it comes up; a later call (a new run's shell) replaces them.
  void UseSettings(Settings& settings, std::function<void()> save, bool mutedForThisRun);
  // A new game's form: whatever still sounds from the last game stops, and the form is heard
  // (from Up on, if the sound is not up yet). form must outlive its game's frames.
  void Listen(Form1& form);
  // The cues are made: the mixer over them, set to the saved volume and mute before anything can
  // play it, and the game so far heard from now on, the cue listener as new.
  void ComeUp(std::unique_ptr<audio::CueBank> bank);
  bool Up() const { return Parts_ != nullptr; }
  // The mixer, once Up: the program's device plays it.
  audio::Mixer& Mixer() { return Parts_->Mixer; }

  // Mute, VolumeUp, VolumeDown and ToggleMusic are the sound's (they do nothing before the sound
  // is up); true when the command was one of them. now is the shell's clock in milliseconds, for
  // the notice.
  bool Command(ShellCommand command, uint32_t now);
  // "Volume 70" or "Muted" for a moment after a change, else "", for the shell to draw over each
  // picture.
  std::string Notice(uint32_t now) const;

  // Hooks the stage to a run's shell: its settings, each new game's form, its notice and its
  // sound commands (timed by clock, the window host's). mutedForThisRun is --mute.
  void HearRun(GameShell& shell, Host& clock, bool mutedForThisRun);

 private:
  struct Parts {
    explicit Parts(std::unique_ptr<audio::CueBank> bank)
        : Bank(std::move(bank)), Mixer(*Bank), Cues(Mixer) {}
    std::unique_ptr<audio::CueBank> Bank;
    audio::Mixer Mixer;
    SoundCues Cues;
  };
  void MakeControls();

  Settings* Settings_ = nullptr;
  std::function<void()> Save_;
  bool MutedForThisRun_ = false;
  std::unique_ptr<Parts> Parts_;
  std::optional<SoundControls> Controls_;  // made over the mixer, so gone before it
  Form1* Form_ = nullptr;                  // the game being heard
};
