// The shell's run on the headless host with the real fonts: play again after a defeat starts the
// program's game afresh, the best is recorded and shown, pause holds the frame and shows a still
// picture, the window-mode toggle is saved, and Quit ends the run only from the pause.
#include "shell/game_shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"
#include "temp_folder.h"

namespace {
// The headless host with a hook at every frame start, where a test plays the player's commands.
class ScriptedHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  std::function<void(int32_t frame)> AtFrame;
  void FrameStarting() override {
    HeadlessHost::FrameStarting();
    if (AtFrame) AtFrame(Frame());
  }
};

// A window that records what the shell asked of it; while paused each wait is one scripted
// event.
class FakeWindow : public ShellWindow {
 public:
  // The player gives a command: recorded, as the event pump records it.
  void Give(ShellCommand command) { Commands.Push(command); }
  std::optional<ShellCommand> TakeCommand() override { return Commands.Take(); }
  void SetFullscreen(bool fullscreen) override { IsFullscreen = fullscreen; }
  bool Fullscreen() const override { return IsFullscreen; }
  void HoldPointer(bool held) override { PointerHeld = held; }
  bool WaitForEvent() override {
    ++Waits;
    // A window that cannot wait (the page) defers the frame instead.
    if (Deferrals > 0) {
      --Deferrals;
      throw FrameDeferred{};
    }
    if (WhileWaiting.empty()) {
      ADD_FAILURE() << "the shell waited with nothing left to happen";
      throw EndProgram{StopCause::WindowClosed};
    }
    const ShellCommand next = WhileWaiting.front();
    WhileWaiting.erase(WhileWaiting.begin());
    Give(next);
    return false;
  }
  void ShowStill(const uint32_t* pixels, int width, int height) override {
    Still.assign(pixels, pixels + static_cast<size_t>(width * height));
    ++StillsShown;
  }

  ShellCommandQueue Commands;
  bool IsFullscreen = true;
  bool PointerHeld = true;
  int Waits = 0;
  int StillsShown = 0;
  int Deferrals = 0;  // waits that defer the frame before the scripted events
  std::vector<ShellCommand> WhileWaiting;
  std::vector<uint32_t> Still;
};

constexpr int kWidth = 800;

// Counts the pixels of a rectangle of a picture that pass test.
int Count(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1,
          const std::function<bool(uint32_t)>& test) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += test(picture[static_cast<size_t>(y * kWidth + x)]);
  }
  return count;
}
bool Yellowish(uint32_t p) {
  return ((p >> 16) & 0xFF) > 100 && ((p >> 8) & 0xFF) > 100 && (p & 0xFF) < 60;
}

struct ShellRun {
  // Title frames: onto the start button, and start chosen on frame 3; then idle frames.
  explicit ShellRun(size_t frames) : host(std::vector<FrameInput>(frames), 7) {
    host.Script()[0] = {-250, -200, false, false, false};
    host.Script()[2].b0 = true;
    host.ImageDecoder = &images;
  }

  // Runs until the script is used up or the player leaves; true when the player left.
  bool Run(GameShell& shell) { return shell.Run() != StopCause::InputEnded; }

  SdlImageLoader images;
  ScriptedHost host;
  FakeWindow window;
  TempFolder config;
  TempFolder state;
  std::vector<std::string> warnings;
  WarningSink warn = [this](const std::string& text) { warnings.push_back(text); };
  SettingsStore store{config.Path(), warn};
  BestStore best{state.Path(), warn};
};

TEST(GameShell, PlayAgainStartsAFreshGameAtItsTitleAfterADefeat) {
  ShellRun run(60);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  std::vector<Form1*> games;
  shell.OnNewGame([&](const NewGame& game) {
    games.push_back(&game.Form);
    EXPECT_EQ(game.Number, static_cast<int>(games.size()));
  });
  std::vector<uint32_t> defeatFrame, titleAgain, firstTitle;
  run.host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
    const std::vector<uint32_t> frame(pixels, pixels + width * height);
    if (run.host.Frame() == 2) firstTitle = frame;
    if (run.host.Frame() == 14) defeatFrame = frame;
    if (run.host.Frame() == 30) titleAgain = frame;
  };
  run.host.AtFrame = [&](int32_t frame) {
    Form1& form = *games.back();
    // Enter while the ship still flies is not a new game.
    if (frame == 8) run.window.Give(ShellCommand::PlayAgain);
    if (frame == 10) {
      ASSERT_TRUE(form.GameStarted);
      form.Wave = 3;
      form.SkillLevel = 2;
      form.PlayerHP = 0;  // the ship is lost
    }
    if (frame == 15) {
      EXPECT_TRUE(shell.DefeatShowing());
      run.window.Give(ShellCommand::PlayAgain);
    }
  };
  EXPECT_FALSE(run.Run(shell));

  // Frame 15 never ran for the first game: the second one's start-up came in its place.
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(run.host.Frame(), 60);
  EXPECT_EQ(run.best.Best(), (BestRecord{3, 2}));
  EXPECT_TRUE(run.warnings.empty());

  ASSERT_FALSE(defeatFrame.empty());
  // "Press Enter to play again" under the defeat line, "New best!" in gold under it.
  EXPECT_GT(Count(defeatFrame, 200, 334, 560, 362, Yellowish), 100);
  EXPECT_GT(Count(defeatFrame, 200, 368, 500, 386, [](uint32_t p) { return p == 0xFFFFD040; }), 10);
  // The new game's title shows the best; the first one had none to show.
  const auto bestInk = [](uint32_t p) { return p == 0xFFC8C8DC; };
  ASSERT_FALSE(titleAgain.empty());
  EXPECT_GT(Count(titleAgain, 80, 572, 360, 592, bestInk), 20);
  EXPECT_EQ(Count(firstTitle, 80, 572, 360, 592, bestInk), 0);
}

TEST(GameShell, PauseHoldsTheFrameAndShowsTheLastPictureDimmed) {
  ShellRun run(20);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  std::vector<uint32_t> beforePause;
  run.host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
    if (run.host.Frame() == 4) beforePause.assign(pixels, pixels + width * height);
  };
  int32_t framesAtResume = -1;
  // Asked as frame 5 starts: it waits to begin until the pause is over, frame 4 on screen.
  run.host.AtFrame = [&](int32_t frame) {
    if (frame == 5) run.window.Give(ShellCommand::Pause);
  };
  // While paused: the toggle, a Quit that only a pause would take (not this time), then resume.
  run.window.WhileWaiting = {ShellCommand::ToggleFullscreen, ShellCommand::PlayAgain,
                             ShellCommand::Pause};
  shell.OnOtherCommand([&](ShellCommand) { framesAtResume = run.host.Frame(); });
  EXPECT_FALSE(run.Run(shell));

  EXPECT_EQ(run.window.Waits, 3);
  // Paused once, and shown again after the toggle.
  EXPECT_EQ(run.window.StillsShown, 2);
  EXPECT_TRUE(run.window.PointerHeld);  // held again after the pause
  EXPECT_FALSE(run.window.IsFullscreen);
  // The whole script ran: the pause lost no frame and repeated none.
  EXPECT_EQ(run.host.Frame(), 20);
  EXPECT_EQ(framesAtResume, -1);

  // The still picture is the last one shown, darker, with "Paused" in white in the middle.
  ASSERT_EQ(run.window.Still.size(), beforePause.size());
  // Every bright pixel outside the middle lines is dimmed to about a third.
  int bright = 0;
  for (size_t i = 0; i < beforePause.size(); ++i) {
    const int y = static_cast<int>(i) / kWidth;
    if (y >= 240 && y < 330) continue;
    const uint32_t green = (beforePause[i] >> 8) & 0xFF;
    if (green < 100) continue;
    ++bright;
    EXPECT_LE((run.window.Still[i] >> 8) & 0xFF, green * 4 / 10) << i;
  }
  EXPECT_GT(bright, 100);
  EXPECT_GT(Count(run.window.Still, 300, 250, 500, 300, [](uint32_t p) { return p == 0xFFFFFFFF; }),
            30);

  // The window mode chosen by the toggle is saved.
  EXPECT_EQ(run.store.Load().Window, WindowMode::Windowed);
}

// The window only records what the player asks; the shell answers it at the next frame start,
// never while the game's frame (its events, its input record, its picture) is under way.
TEST(GameShell, CommandsGivenInAFrameAreAnsweredAtTheNextFrameStart) {
  ShellRun run(10);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  std::vector<int32_t> heardAt;
  shell.OnOtherCommand([&](ShellCommand) { heardAt.push_back(run.host.Frame()); });
  run.host.OnPresent = [&](const uint32_t*, int, int) {
    if (run.host.Frame() == 3) {
      run.window.Give(ShellCommand::ToggleFullscreen);
      run.window.Give(ShellCommand::Mute);
      EXPECT_TRUE(run.window.IsFullscreen);
      EXPECT_TRUE(heardAt.empty());
    }
    if (run.host.Frame() == 4) {
      EXPECT_FALSE(run.window.IsFullscreen);
      EXPECT_EQ(run.store.Load().Window, WindowMode::Windowed);
    }
  };
  EXPECT_FALSE(run.Run(shell));
  EXPECT_EQ(heardAt, std::vector<int32_t>{4});
}

// The run a frame at a time, as the page drives it, shows the frames the blocking run shows, and
// a pause whose waits defer the frame (the page cannot wait) holds it without losing or
// repeating a frame; the frame after the pause is the one that was deferred.
TEST(GameShell, StepsShowTheRunsFramesAndADeferredPauseLosesNone) {
  const auto framesOf = [](bool stepped) {
    ShellRun run(30);
    GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
    std::vector<std::vector<uint32_t>> frames;
    run.host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
      frames.emplace_back(pixels, pixels + width * height);
    };
    run.host.AtFrame = [&](int32_t frame) {
      if (frame == 6) run.window.Give(ShellCommand::Pause);
    };
    run.window.WhileWaiting = {ShellCommand::Pause};
    if (!stepped) {
      EXPECT_FALSE(run.Run(shell));
    } else {
      run.window.Deferrals = 3;
      shell.Start();
      int steps = 0;
      std::optional<StopCause> stopped;
      while (!(stopped = shell.Step())) ++steps;
      EXPECT_EQ(stopped, StopCause::InputEnded);
      // Frames 1 to 30, one step each, and three steps that deferred frame 7.
      EXPECT_EQ(steps, 30 + 3);
      EXPECT_EQ(run.window.Waits, 4);
      EXPECT_TRUE(run.window.PointerHeld);
    }
    EXPECT_EQ(run.host.Frame(), 30);
    EXPECT_EQ(run.window.StillsShown, 1);
    return frames;
  };
  const auto blocking = framesOf(false);
  const auto stepped = framesOf(true);
  ASSERT_EQ(blocking.size(), 30u);
  EXPECT_TRUE(blocking == stepped);
}

TEST(GameShell, QuitFromThePauseEndsTheRunAndRecordsTheBest) {
  ShellRun run(40);
  GameShell shell(run.host, run.window, run.store, Settings{}, WindowMode::Windowed, run.best);
  // The run's own window mode comes from the command line, and is not saved.
  EXPECT_FALSE(run.window.IsFullscreen);
  Form1* game = nullptr;
  shell.OnNewGame([&](const NewGame& g) { game = &g.Form; });
  run.host.AtFrame = [&](int32_t frame) {
    if (frame == 5) run.window.Give(ShellCommand::Quit);  // not paused: nothing
    if (frame == 8) {
      game->Wave = 4;
      game->SkillLevel = 1;
      run.window.Give(ShellCommand::Pause);
    }
  };
  run.window.WhileWaiting = {ShellCommand::Quit};
  EXPECT_TRUE(run.Run(shell));
  EXPECT_EQ(run.host.Frame(), 8);
  EXPECT_FALSE(run.window.PointerHeld);
  EXPECT_EQ(run.best.Best(), (BestRecord{4, 1}));
  EXPECT_EQ(run.store.Load(), Settings{});
}
}  // namespace
