// SoundControls: the player's hands on the sound. M mutes and unmutes, + and - step the volume;
// each change reaches the mixer at once, is kept in the settings (saved straight away) and is
// shown for a moment as a short notice ("Volume 70", "Muted") that the shell draws over the
// picture. Starting with --mute silences this run only: the saved setting is left alone, and M
// says "Muted for this run" and changes nothing. The pause menu turns the music on and off and
// sets its own level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "audio/mixer.h"
#include "shell/settings.h"

class SoundControls {
 public:
  static constexpr int kVolumeStep = 10;
  static constexpr uint32_t kNoticeMilliseconds = 1500;

  // settings is the shell's copy of the saved settings (it must outlive this object); save
  // writes it out. mutedForThisRun is --mute.
  SoundControls(audio::Mixer& mixer, Settings& settings, std::function<void()> save,
                bool mutedForThisRun);

  // The player's commands; now is the shell's clock in milliseconds, for the notice.
  void ToggleMute(uint32_t now);
  void VolumeUp(uint32_t now) { StepVolume(+kVolumeStep, now); }
  void VolumeDown(uint32_t now) { StepVolume(-kVolumeStep, now); }
  void ToggleMusic(uint32_t now);
  void MusicVolumeUp(uint32_t now) { StepMusicVolume(+kVolumeStep, now); }
  void MusicVolumeDown(uint32_t now) { StepMusicVolume(-kVolumeStep, now); }

  // The notice to draw at now: "" once it has shown for its time.
  std::string Notice(uint32_t now) const;

  bool Muted() const { return Muted_; }

 private:
  enum class Shown { Sound, Music, MusicVolume };
  void StepVolume(int step, uint32_t now);
  void StepMusicVolume(int step, uint32_t now);
  // A volume setting stepped within 0..100 and saved; false when it stood at the end already.
  bool StepWithin(int& setting, int step);
  void Show(uint32_t now, Shown what);

  audio::Mixer& Mixer_;
  Settings& Settings_;
  std::function<void()> Save_;
  bool Muted_ = false;
  bool MutedForThisRun_ = false;
  Shown What_ = Shown::Sound;
  bool NoticeShown_ = false;
  uint32_t NoticeSince_ = 0;
};
