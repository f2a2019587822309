// The shell's run on the headless host with the real fonts: play again after a defeat starts the
// program's game afresh, the best is recorded and shown, pause holds the frame and shows a still
// picture, the window-mode toggle is saved, and Quit ends the run only from the pause.
#include "shell/game_shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "fake_window.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"
#include "shell/overlays.h"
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

TEST(GameShell, TheDefeatOffersTheRunToABoardAndSOnlyThereSendsIt) {
  ShellRun run(40);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  int sent = 0;
  shell.OfferSubmit("S: submit this run to http://board", [&] { ++sent; });
  Form1* form = nullptr;
  shell.OnNewGame([&](const NewGame& game) { form = &game.Form; });
  std::vector<uint32_t> playing, defeat;
  run.host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
    if (run.host.Frame() == 8) playing.assign(pixels, pixels + width * height);
    if (run.host.Frame() == 14) defeat.assign(pixels, pixels + width * height);
  };
  run.host.AtFrame = [&](int32_t frame) {
    if (frame == 6) run.window.Give(ShellCommand::SubmitRun);  // still flying: nothing to send
    if (frame == 10) form->PlayerHP = 0;
    if (frame == 16) run.window.Give(ShellCommand::SubmitRun);
  };
  EXPECT_FALSE(run.Run(shell));
  EXPECT_EQ(sent, 1);
  const auto lineInk = [](uint32_t p) { return p == 0xFFC8C8DC; };
  ASSERT_FALSE(defeat.empty());
  EXPECT_GT(Count(defeat, 200, 404, 560, 422, lineInk), 20);
  EXPECT_EQ(Count(playing, 200, 404, 560, 422, lineInk), 0);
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

  // The still picture is the last one shown, darker, with "Paused" in white over the menu, its
  // first line (Resume) chosen, in gold.
  ASSERT_EQ(run.window.Still.size(), beforePause.size());
  // Every bright pixel above the menu (the status lines) is dimmed to about a third.
  int bright = 0;
  for (size_t i = 0; i < beforePause.size(); ++i) {
    const int y = static_cast<int>(i) / kWidth;
    if (y >= 130) continue;
    const uint32_t green = (beforePause[i] >> 8) & 0xFF;
    if (green < 100) continue;
    ++bright;
    EXPECT_LE((run.window.Still[i] >> 8) & 0xFF, green * 4 / 10) << i;
  }
  EXPECT_GT(bright, 100);
  EXPECT_GT(Count(run.window.Still, 300, 140, 500, 180, [](uint32_t p) { return p == 0xFFFFFFFF; }),
            30);
  EXPECT_GT(Count(run.window.Still, 230, 200, 570, 240, [](uint32_t p) { return p == 0xFFFFD040; }),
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
// a pause whose waits bring nothing for a while (the page cannot wait) holds the frame without
// losing or repeating one; the frame after the pause is the one that waited.
TEST(GameShell, StepsShowTheRunsFramesAndAPauseThatCannotWaitLosesNone) {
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
      run.window.EmptyWaits = 3;
      shell.Start();
      int steps = 0;
      std::optional<StopCause> stopped;
      while (!(stopped = shell.Step())) ++steps;
      EXPECT_EQ(stopped, StopCause::InputEnded);
      // Frames 1 to 30, one step each but frame 6, which waited four steps (three empty waits,
      // then P) and ran in a fifth.
      EXPECT_EQ(steps, 30 + 4);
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

namespace {
// The shell's pause menu, controls, notes and screenshots, as the player meets them.
bool White(uint32_t p) {
  return p == 0xFFFFFFFF;
}

// The notice stands at the foot on the right, where none of the game's status or messages do;
// the best shows on the title only, and so does the line of keys with the version.
TEST(GameShell, NotesStandClearOfTheGamesTextAndTheTitlesFootGoesWithTheTitle) {
  std::vector<std::vector<uint32_t>> plain, noted;
  for (bool withNotice : {false, true}) {
    ShellRun run(12);
    run.best.Update(3, 2);
    GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
    if (withNotice) shell.OnNotice([](uint32_t) { return std::string("Volume 70"); });
    auto& frames = withNotice ? noted : plain;
    run.host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
      frames.emplace_back(pixels, pixels + width * height);
    };
    EXPECT_FALSE(run.Run(shell));
  }
  ASSERT_EQ(plain.size(), noted.size());
  ASSERT_GE(plain.size(), 10u);
  const auto helpInk = [](uint32_t p) { return p == 0xFFA8B0C0; };
  const auto bestInk = [](uint32_t p) { return p == 0xFFC8C8DC; };
  // Frame 2 is the title, frame 8 the game.
  EXPECT_GT(Count(plain[1], 400, 572, 800, 592, helpInk), 50);
  EXPECT_GT(Count(plain[1], 80, 572, 360, 592, bestInk), 20);
  EXPECT_EQ(Count(plain[7], 0, 520, 800, 600, helpInk), 0);
  for (size_t f = 0; f < plain.size(); ++f) {
    int changedAbove = 0;
    int changedBelow = 0;
    for (size_t i = 0; i < plain[f].size(); ++i) {
      if (plain[f][i] == noted[f][i]) continue;
      const auto y = static_cast<int>(i) / kWidth;
      const auto x = static_cast<int>(i) % kWidth;
      (y < overlay_place::kNoticeTop || x < 400 ? changedAbove : changedBelow)++;
    }
    EXPECT_EQ(changedAbove, 0) << "frame " << f + 1;
    EXPECT_GT(changedBelow, 50) << "frame " << f + 1;
  }
}

TEST(GameShell, LeavingTheFrontPausesWithTheMenusStill) {
  ShellRun run(12);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  EXPECT_TRUE(run.window.AwayIsShells);
  run.host.AtFrame = [&](int32_t frame) {
    if (frame == 6) run.window.Give(ShellCommand::WindowAway);
  };
  // Away again while paused changes nothing; the player comes back and resumes with P.
  run.window.WhileWaiting = {ShellCommand::WindowAway, ShellCommand::Pause};
  EXPECT_FALSE(run.Run(shell));
  EXPECT_EQ(run.window.Waits, 2);
  EXPECT_EQ(run.host.Frame(), 12);
  EXPECT_GT(Count(run.window.Still, 300, 140, 500, 180, White), 30);
  EXPECT_TRUE(run.window.PointerHeld);
}

TEST(GameShell, F1ShowsTheControlsFromPlayAndFromThePause) {
  ShellRun run(12);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  std::vector<bool> helpAtWait;
  run.host.AtFrame = [&](int32_t frame) {
    if (frame == 5) run.window.Give(ShellCommand::Help);
    if (frame == 7) run.window.Give(ShellCommand::Pause);
  };
  // From play: F1 closes the controls and the game goes on. From the pause: F1 opens them,
  // Escape puts them away (it does not quit), and P resumes.
  run.window.WhileWaiting = {ShellCommand::Help, ShellCommand::Help, ShellCommand::Quit,
                             ShellCommand::Pause};
  std::vector<uint32_t> controls;
  run.window.OnStill = [&] {
    helpAtWait.push_back(shell.HelpShowing());
    if (shell.HelpShowing() && controls.empty()) controls = run.window.Still;
  };
  EXPECT_FALSE(run.Run(shell));
  EXPECT_EQ(run.host.Frame(), 12);
  EXPECT_EQ(helpAtWait, (std::vector<bool>{true, false, true, false}));
  // "Controls" in white at the top of the dimmed picture.
  EXPECT_GT(Count(controls, 300, 50, 500, 85, White), 30);
}

TEST(GameShell, ThePauseMenuChangesTakeEffectAtOnceAndAreSaved) {
  ShellRun run(12);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  std::vector<ShellCommand> sound;
  shell.OnOtherCommand([&](ShellCommand command) { sound.push_back(command); });
  run.host.AtFrame = [&](int32_t frame) {
    if (frame == 4) run.window.Give(ShellCommand::Pause);
  };
  using C = ShellCommand;
  run.window.WhileWaiting = {
      C::MenuDown, C::MenuRight,  C::MenuLeft,                 // the volume up and down
      C::MenuDown, C::MenuChoose,                              // the music off
      C::MenuDown, C::MenuRight,                               // the window
      C::MenuDown, C::MenuRight,  C::MenuRight,  C::MenuLeft,  // the mouse: 150 then 125
      C::MenuDown, C::MenuDown,   C::MenuChoose,               // round past Quit to Resume
  };
  EXPECT_FALSE(run.Run(shell));
  EXPECT_EQ(sound, (std::vector<C>{C::VolumeUp, C::VolumeDown, C::ToggleMusic}));
  EXPECT_FALSE(run.window.IsFullscreen);
  EXPECT_EQ(run.window.Speeds, (std::vector<float>{1.0f, 1.25f, 1.5f, 1.25f}));
  const Settings saved = run.store.Load();
  EXPECT_EQ(saved.Window, WindowMode::Windowed);
  EXPECT_EQ(saved.MouseSpeed, 125);
  EXPECT_EQ(run.host.Frame(), 12);  // resumed: the whole script ran
}

TEST(GameShell, ThePointerChoosesTheLineItIsOverAndAClickQuits) {
  ShellRun run(12);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  run.host.AtFrame = [&](int32_t frame) {
    if (frame == 4) run.window.Give(ShellCommand::Pause);
  };
  const auto onLine = [](int line) {
    return PointerSpot{400, menu_place::kMenuTop + line * menu_place::kMenuLineHeight + 10};
  };
  // Over Music as the pause begins: letting the pointer go moves it there again, and that
  // chooses nothing. Then the player moves it onto Quit and clicks.
  run.window.Pointer = onLine(2);
  run.window.WhileWaiting = {ShellCommand::MenuPoint, ShellCommand::MenuPoint,
                             ShellCommand::MenuClick};
  std::vector<MenuLine> chosen;
  run.window.OnStill = [&] { chosen.push_back(shell.Menu().Selected()); };
  run.window.OnWait = [&] {
    if (run.window.Waits == 2) run.window.Pointer = onLine(5);
  };
  EXPECT_TRUE(run.Run(shell));
  EXPECT_EQ(run.host.Frame(), 4);
  EXPECT_EQ(chosen, (std::vector<MenuLine>{MenuLine::Resume, MenuLine::Quit}));
}

// However the pause began, and wherever the system puts the pointer meanwhile (letting it go at
// the window's centre as the window leaves the front), the pointer chooses no line until the
// player moves it: Enter resumes, never toggling the line that happens to be under it.
TEST(GameShell, ThePointerSeenAgainChoosesNothingAndEnterResumes) {
  const auto onLine = [](int line) {
    return PointerSpot{400, menu_place::kMenuTop + line * menu_place::kMenuLineHeight + 10};
  };
  using C = ShellCommand;
  const struct Case {
    const char* what;
    ShellCommand opens;
    std::optional<PointerSpot> atOpen;
    std::vector<ShellCommand> whileWaiting;
  } cases[] = {
      {"P over Quit, then away and back",
       C::Pause,
       onLine(5),
       {C::WindowAway, C::MenuPoint, C::MenuChoose}},
      {"away with the pointer outside, then back",
       C::WindowAway,
       std::nullopt,
       {C::MenuPoint, C::MenuChoose}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellRun run(12);
    GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
    std::vector<ShellCommand> sound;
    shell.OnOtherCommand([&](ShellCommand command) { sound.push_back(command); });
    run.host.AtFrame = [&](int32_t frame) {
      if (frame == 4) run.window.Give(c.opens);
    };
    run.window.Pointer = c.atOpen;
    run.window.WhileWaiting = c.whileWaiting;
    // Once the pause is open the pointer shows up over Music, where nobody moved it.
    run.window.OnWait = [&] { run.window.Pointer = onLine(2); };
    EXPECT_FALSE(run.Run(shell));
    EXPECT_TRUE(sound.empty());
    EXPECT_EQ(run.host.Frame(), 12);  // resumed: the whole script ran
  }
}

// The game's clock stands still while the shell holds a frame: the frame after a pause of
// seconds is as far from the one before it as any two frames, so the game's frames-per-second
// count does not fall.
TEST(GameShell, TheGamesClockStandsStillWhileAStillIsShown) {
  ShellRun run(12);
  GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
  uint32_t now = 1000;
  run.host.Clock = [&] { return now; };
  std::vector<uint32_t> seen;
  run.host.AtFrame = [&](int32_t frame) {
    now += 16;
    if (frame == 5) run.window.Give(ShellCommand::Help);
  };
  run.host.OnPresent = [&](const uint32_t*, int, int) { seen.push_back(shell.GetTickCount()); };
  run.window.OnWait = [&] { now += 5000; };
  run.window.WhileWaiting = {ShellCommand::Help};
  EXPECT_FALSE(run.Run(shell));
  ASSERT_EQ(seen.size(), 12u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], 16u) << i;
}

TEST(GameShell, AScreenshotIsSavedAndAFolderThatCannotBeIsANoticeAndAWarning) {
  for (bool writable : {true, false}) {
    ShellRun run(8);
    GameShell shell(run.host, run.window, run.store, Settings{}, std::nullopt, run.best);
    TempFolder pictures;
    if (!writable) WriteTestFile(pictures.Path("file"), "");
    const std::string folder = writable ? pictures.Path("Starvolley") : pictures.Path("file/x");
    shell.SaveScreenshotsIn(folder, run.warn);
    std::vector<uint32_t> after;
    run.host.AtFrame = [&](int32_t frame) {
      if (frame == 5) run.window.Give(ShellCommand::Screenshot);
    };
    run.host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
      if (run.host.Frame() == 5) after.assign(pixels, pixels + width * height);
    };
    EXPECT_FALSE(run.Run(shell));
    const bool saved = std::filesystem::exists(folder) && !std::filesystem::is_empty(folder);
    EXPECT_EQ(saved, writable);
    EXPECT_EQ(run.warnings.size(), writable ? 0u : 1u);
    if (!writable) {
      EXPECT_EQ(run.warnings[0].rfind("cannot save a screenshot: " + folder, 0), 0u);
    }
    // The notice shows in the next picture, at the foot.
    EXPECT_GT(Count(after, 400, overlay_place::kNoticeTop, 800, 570,
                    [](uint32_t p) { return p == 0xFFE0E8FF; }),
              50);
  }
}
}  // namespace
