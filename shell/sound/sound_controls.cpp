// Mute and volume from the keys (or any other command source) to the mixer and the settings.
#include "shell/sound/sound_controls.h"

#include <algorithm>
#include <utility>

SoundControls::SoundControls(audio::Mixer& mixer, Settings& settings, std::function<void()> save,
                             bool mutedForThisRun)
    : Mixer_(mixer),
      Settings_(settings),
      Save_(std::move(save)),
      MutedForThisRun_(mutedForThisRun) {
  Settings_.Volume = std::clamp(Settings_.Volume, 0, 100);
  Settings_.MusicVolume = std::clamp(Settings_.MusicVolume, 0, 100);
  Muted_ = Settings_.Mute || mutedForThisRun;
  Mixer_.SetVolume(Settings_.Volume);
  Mixer_.SetMuted(Muted_);
  Mixer_.SetMusicOn(Settings_.Music);
  Mixer_.SetMusicVolume(Settings_.MusicVolume);
}

void SoundControls::ToggleMute(uint32_t now) {
  // --mute holds for the whole run: the key is answered, and nothing sounds.
  if (!MutedForThisRun_) {
    Muted_ = !Muted_;
    Mixer_.SetMuted(Muted_);
    Settings_.Mute = Muted_;
    if (Save_) Save_();
  }
  Show(now, Shown::Sound);
}

void SoundControls::ToggleMusic(uint32_t now) {
  Settings_.Music = !Settings_.Music;
  Mixer_.SetMusicOn(Settings_.Music);
  if (Save_) Save_();
  Show(now, Shown::Music);
}

bool SoundControls::StepWithin(int& setting, int step) {
  const int volume = std::clamp(setting + step, 0, 100);
  if (volume == setting) return false;
  setting = volume;
  if (Save_) Save_();
  return true;
}

void SoundControls::StepVolume(int step, uint32_t now) {
  if (StepWithin(Settings_.Volume, step)) Mixer_.SetVolume(Settings_.Volume);
  // At the end of the range the notice still answers the key, so the player sees why nothing
  // changed.
  Show(now, Shown::Sound);
}

void SoundControls::StepMusicVolume(int step, uint32_t now) {
  if (StepWithin(Settings_.MusicVolume, step)) Mixer_.SetMusicVolume(Settings_.MusicVolume);
  Show(now, Shown::MusicVolume);
}

void SoundControls::Show(uint32_t now, Shown what) {
  NoticeShown_ = true;
  NoticeSince_ = now;
  What_ = what;
}

std::string SoundControls::Notice(uint32_t now) const {
  // Unsigned difference: the shell's millisecond clock may wrap.
  if (!NoticeShown_ || now - NoticeSince_ >= kNoticeMilliseconds) return "";
  if (What_ == Shown::Music) return Settings_.Music ? "Music on" : "Music off";
  if (What_ == Shown::MusicVolume) return "Music volume " + std::to_string(Settings_.MusicVolume);
  if (MutedForThisRun_) return "Muted for this run";
  if (Muted_) return "Muted";
  return "Volume " + std::to_string(Settings_.Volume);
}
