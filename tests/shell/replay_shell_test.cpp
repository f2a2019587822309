// A replay in the shell on the headless host: the recording's records drive the game whatever
// the player's mouse does; where the recording runs out or the recorded game ends the program,
// the last frame stays with "End of replay" until the player quits; the player's Escape ends it
// at once; the time demo does not wait.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "fake_window.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"
#include "replay/replay_input.h"
#include "shell/game_shell.h"
#include "temp_folder.h"

namespace {
constexpr int kWidth = 800;

int WhiteIn(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x)
      count += picture[static_cast<size_t>(y * kWidth + x)] == 0xFFFFFFFF;
  }
  return count;
}

TEST(ReplayShell, EndsHoldOrQuitAsTheRecordingAndThePlayerSay) {
  const FrameInput idle{};
  const FrameInput escape{0, 0, false, false, true};
  const struct Case {
    const char* what;
    std::vector<FrameInput> recorded;
    int playerEscapeAt;  // the frame whose live record has Escape; 0: none
    bool quitInPause;    // the player pauses at frame 2 and quits there
    bool holdAtEnd;
    int framesBegun;  // by the headless host, the frame that found no record included
    int waits;        // of the shell at the end: the Pause is ignored, then Quit
    StopCause stopped;
  } cases[] = {
      {"the recording runs out",
       {idle, idle, idle, idle, idle},
       0,
       false,
       true,
       6,
       2,
       StopCause::InputEnded},
      // Escape in the snapshot of frame 2 ends the title in frame 3.
      {"the recorded game ends itself",
       {idle, escape, idle, idle, idle},
       0,
       false,
       true,
       3,
       2,
       StopCause::GameEnded},
      {"the player's Escape",
       {idle, idle, idle, idle, idle},
       3,
       false,
       true,
       3,
       0,
       StopCause::PlayerQuit},
      {"Quit from the pause",
       {idle, idle, idle, idle, idle},
       0,
       true,
       true,
       2,
       1,
       StopCause::PlayerQuit},
      {"the time demo", {idle, idle, idle}, 0, false, false, 4, 0, StopCause::InputEnded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlImageLoader images;
    // The player's own mouse goes onto the quit button (-250, 0) and clicks: ignored.
    std::vector<FrameInput> live(20, FrameInput{-250, -100, true, false, false});
    if (c.playerEscapeAt > 0) live[static_cast<size_t>(c.playerEscapeAt - 1)].esc = true;
    HeadlessHost host(live, 7);
    host.ImageDecoder = &images;
    ReplayInput replay(host, c.recorded);
    FakeWindow window;
    window.WhileWaiting = {ShellCommand::Pause, ShellCommand::Quit};
    if (c.quitInPause) {
      window.WhileWaiting = {ShellCommand::Quit};
      host.OnPresent = [&](const uint32_t*, int, int) {
        if (host.Frame() == 1) window.Give(ShellCommand::Pause);
      };
    }
    TempFolder config, state;
    const WarningSink warn = [](const std::string& text) { ADD_FAILURE() << text; };
    SettingsStore store(config.Path(), warn);
    BestStore best(state.Path(), warn);
    GameShell shell(replay, window, store, Settings{}, std::nullopt, best);
    shell.PlayBack(replay, c.holdAtEnd);
    EXPECT_EQ(shell.Run(), c.stopped);

    EXPECT_EQ(host.Frame(), c.framesBegun);
    EXPECT_EQ(window.Waits, c.waits);
    if (c.waits > 0 && !c.quitInPause) {
      EXPECT_FALSE(window.PointerHeld);
      ASSERT_EQ(window.Still.size(), host.LastFrame().size());
      // "End of replay" in white on its band above the middle.
      EXPECT_GT(WhiteIn(window.Still, 300, 185, 500, 215), 100);
      EXPECT_EQ(WhiteIn(host.LastFrame(), 300, 185, 500, 215), 0);
      // Around the words the whole frame is dimmed, as the pause does: nothing (the ship, the
      // status lines) stands out brighter than the rest.
      const std::vector<uint32_t>& last = host.LastFrame();
      int bright = 0;
      for (size_t i = 0; i < last.size(); ++i) {
        const int y = static_cast<int>(i) / 800;
        const uint32_t green = (last[i] >> 8) & 0xFF;
        if ((y >= 170 && y < 250) || green < 100) continue;
        ++bright;
        EXPECT_LE((window.Still[i] >> 8) & 0xFF, green * 4 / 10) << i;
      }
      EXPECT_GT(bright, 50);
    }
  }
}
}  // namespace
