// The sound both programs share: the sound's commands are its own and do nothing before the
// cues are made, the controls come up over the run's settings, and a new run's settings take
// their place.
#include "shell/sound/sound_stage.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/cues.h"

namespace {

TEST(SoundStage, TheSoundsCommandsAreItsOwnAndWaitForTheCues) {
  SoundStage stage;
  Settings first;
  first.Volume = 40;
  int saves = 0;
  stage.UseSettings(
      first, [&saves] { ++saves; }, false);
  const struct {
    ShellCommand command;
    bool sounds;
  } cases[] = {{ShellCommand::Mute, true},       {ShellCommand::VolumeUp, true},
               {ShellCommand::VolumeDown, true}, {ShellCommand::ToggleMusic, true},
               {ShellCommand::Pause, false},     {ShellCommand::PlayAgain, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(stage.Command(c.command, 0), c.sounds) << static_cast<int>(c.command);
  }
  // Nothing acted before the sound was up.
  EXPECT_FALSE(stage.Up());
  EXPECT_EQ(first.Volume, 40);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(stage.Notice(0), "");

  stage.ComeUp(std::make_unique<audio::CueBank>(3));
  ASSERT_TRUE(stage.Up());
  EXPECT_EQ(stage.Mixer().Volume(), 40);  // set from the settings before any device plays it
  EXPECT_TRUE(stage.Command(ShellCommand::VolumeUp, 1000));
  EXPECT_EQ(stage.Mixer().Volume(), 50);
  EXPECT_EQ(first.Volume, 50);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(stage.Notice(1000), "Volume 50");

  // The next run's shell: its settings, and --mute for it alone.
  Settings second;
  second.Volume = 70;
  stage.UseSettings(
      second, [] {}, true);
  EXPECT_EQ(stage.Mixer().Volume(), 70);
  EXPECT_TRUE(stage.Mixer().Muted());
}

}  // namespace
