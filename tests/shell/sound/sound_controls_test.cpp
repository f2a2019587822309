// Mute and volume: each change reaches the mixer and the saved settings, is shown for a moment,
// and --mute silences one run without touching what is saved.
#include "shell/sound/sound_controls.h"

#include <gtest/gtest.h>

#include "audio/cues.h"
#include "audio/mixer.h"

namespace {

// Holds what SoundControls acts on: a mixer, the settings to be saved and a count of the saves.
// The tests press the controls with a time in milliseconds of their own choosing, then look at the
// mixer, the settings and the notice for a given time, so no real clock is needed. Bank must stay
// declared before Mixer, which is built from it, as members are initialised in that order.
struct Rig {
  audio::CueBank Bank;
  audio::Mixer Mixer{Bank};
  Settings Saved;
  int Saves = 0;
};

TEST(SoundControls, StartsFromTheSettings) {
  Rig rig;
  rig.Saved.Volume = 40;
  rig.Saved.Music = false;
  SoundControls controls(
      rig.Mixer, rig.Saved, [&] { ++rig.Saves; }, false);
  EXPECT_EQ(rig.Mixer.Volume(), 40);
  EXPECT_FALSE(rig.Mixer.Muted());
  EXPECT_FALSE(rig.Mixer.MusicOn());
  EXPECT_EQ(controls.Notice(0), "");
  EXPECT_EQ(rig.Saves, 0);
}

TEST(SoundControls, VolumeStepsAreSavedAndShownForAMoment) {
  Rig rig;
  rig.Saved.Volume = 85;
  SoundControls controls(
      rig.Mixer, rig.Saved, [&] { ++rig.Saves; }, false);
  controls.VolumeUp(1000);
  EXPECT_EQ(rig.Mixer.Volume(), 95);
  EXPECT_EQ(controls.Notice(1000), "Volume 95");
  controls.VolumeUp(1100);
  // The steps go 85, 95, 100: the second is cut short at the top, and the third changes nothing,
  // hence two saves for three presses.
  controls.VolumeUp(1200);  // at the top: shown again, nothing to save
  EXPECT_EQ(rig.Saved.Volume, 100);
  EXPECT_EQ(rig.Saves, 2);
  EXPECT_EQ(controls.Notice(1200 + SoundControls::kNoticeMilliseconds - 1), "Volume 100");
  EXPECT_EQ(controls.Notice(1200 + SoundControls::kNoticeMilliseconds), "");
  // Ten steps of 10 bring 100 down to 0; the last two must stay there and not go below.
  for (int i = 0; i < 12; ++i) controls.VolumeDown(2000);
  EXPECT_EQ(rig.Saved.Volume, 0);
  EXPECT_EQ(rig.Mixer.Volume(), 0);
}

TEST(SoundControls, TheNoticeOutlastsTheClockWrapping) {
  Rig rig;
  // The save function is empty here, and the volume change must still go through.
  SoundControls controls(rig.Mixer, rig.Saved, {}, false);
  controls.VolumeDown(0xFFFFFF00u);
  // From 0xFFFFFF00 to 0x100 is 0x200, or 512 ms, in 32-bit unsigned arithmetic. The age of the
  // notice has to be found by such a subtraction; comparing the two times directly would go wrong
  // at the wrap.
  EXPECT_EQ(controls.Notice(0x100u), "Volume 70");
  EXPECT_EQ(controls.Notice(0xFFFFFF00u + SoundControls::kNoticeMilliseconds), "");
}

TEST(SoundControls, MuteTogglesAndIsSaved) {
  Rig rig;
  SoundControls controls(
      rig.Mixer, rig.Saved, [&] { ++rig.Saves; }, false);
  controls.ToggleMute(10);
  EXPECT_TRUE(rig.Mixer.Muted());
  EXPECT_TRUE(rig.Saved.Mute);
  EXPECT_EQ(controls.Notice(10), "Muted");
  controls.ToggleMute(20);
  EXPECT_FALSE(rig.Mixer.Muted());
  EXPECT_FALSE(rig.Saved.Mute);
  // Unmuting shows the volume that is heard again, here the default of 80.
  EXPECT_EQ(controls.Notice(20), "Volume 80");
  EXPECT_EQ(rig.Saves, 2);
}

TEST(SoundControls, MuteOnTheCommandLineIsForThisRunOnly) {
  Rig rig;
  SoundControls controls(
      rig.Mixer, rig.Saved, [&] { ++rig.Saves; }, true);
  EXPECT_TRUE(rig.Mixer.Muted());
  EXPECT_FALSE(rig.Saved.Mute);
  // A volume change saves the volume, not the run's mute.
  controls.VolumeDown(0);
  EXPECT_FALSE(rig.Saved.Mute);
  EXPECT_TRUE(rig.Mixer.Muted());
  EXPECT_EQ(controls.Notice(0), "Muted for this run");
  // M says so and changes nothing: the run stays silent, the setting as it was.
  controls.ToggleMute(0);
  EXPECT_TRUE(rig.Mixer.Muted());
  EXPECT_FALSE(rig.Saved.Mute);
  EXPECT_EQ(controls.Notice(0), "Muted for this run");
  EXPECT_EQ(rig.Saves, 1);  // the volume's
}

TEST(SoundControls, MusicTurnsOnAndOffAtOnceAndIsSaved) {
  Rig rig;
  SoundControls controls(
      rig.Mixer, rig.Saved, [&] { ++rig.Saves; }, false);
  ASSERT_TRUE(rig.Saved.Music);
  controls.ToggleMusic(0);
  EXPECT_FALSE(rig.Saved.Music);
  EXPECT_FALSE(rig.Mixer.MusicOn());
  EXPECT_EQ(controls.Notice(0), "Music off");
  controls.ToggleMusic(10);
  EXPECT_TRUE(rig.Mixer.MusicOn());
  EXPECT_EQ(controls.Notice(10), "Music on");
  EXPECT_EQ(rig.Saves, 2);
}

TEST(SoundControls, TheMusicsOwnLevelStepsWithinItsRangeAndIsSaved) {
  Rig rig;
  rig.Saved.MusicVolume = 90;
  SoundControls controls(
      rig.Mixer, rig.Saved, [&] { ++rig.Saves; }, false);
  EXPECT_EQ(rig.Mixer.MusicVolume(), 90);
  controls.MusicVolumeUp(0);
  controls.MusicVolumeUp(10);  // at the top: shown again, nothing to save
  EXPECT_EQ(rig.Mixer.MusicVolume(), 100);
  EXPECT_EQ(controls.Notice(10), "Music volume 100");
  controls.MusicVolumeDown(20);
  EXPECT_EQ(rig.Saved.MusicVolume, 90);
  EXPECT_EQ(rig.Saves, 2);
}

}  // namespace
