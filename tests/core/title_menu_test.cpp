// The title menu: what it draws and in what order, the hover test of each button with its
// flicker band, choosing start or quit with the primary button, and Escape.
#include <gtest/gtest.h>

#include "harness/draw_log.h"
#include "harness/headless_game.h"

namespace {

class TitleMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    g.form.StartUp();
    g.dx8.AttachSink(log);
  }
  void Cursor(float x, float y) {
    g.inputs.MouseX = x;
    g.inputs.MouseY = y;
  }
  HeadlessGame g;
  DrawLog log;
};

TEST_F(TitleMenu, DrawsBandsPictureButtonsAndTheCursorLast) {
  g.form.WaveDelay = 7;
  Cursor(12, 34);
  g.form.DoGUI();
  EXPECT_EQ(g.form.WaveDelay, 0);
  const auto& drawn = log.frames[0];
  ASSERT_GE(drawn.size(), 6u);
  const Drawn* tail = &drawn[drawn.size() - 6];
  const BarArgs bars[] = {{-400, 0, 100, 100, 400, 50, 0x00777799},
                          {-400, -300, 100, 100, 50, 500, 0x009999AA}};
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(tail[b].kind, Drawn::Kind::Bar);
    EXPECT_EQ(ArgsOf(tail[b]), bars[b]);
  }
  EXPECT_EQ(tail[2].object, g.form.TitleLogo);
  EXPECT_EQ(tail[3].object, g.form.StartButton);
  EXPECT_EQ(tail[4].object, g.form.QuitButton);
  EXPECT_EQ(tail[5].object, g.form.Player);
  EXPECT_EQ(tail[5].x, 12);  // the cursor follows the mouse before it is drawn
  EXPECT_EQ(tail[5].y, 34);
  // The stars belong to the game loop only.
  for (const auto* star : g.form.Stars) EXPECT_EQ(log.Draws(0, star), 0);
}

TEST_F(TitleMenu, HoverTestUsesTheButtonsCurrentPlace) {
  // Resting button reach: cursor X in (-394, -106); shifted: (-384, -96).
  const struct {
    float x;
    bool startsShifted;
    float after1, after2;
  } cases[] = {
      {-393.5f, false, -240, -250},  // resting reach only: flickers every frame
      {-384, false, -240, -250},    {-394, false, -250, -250},  // touching only
      {-383.5f, false, -240, -240},                             // both reaches: stays shifted
      {-106, false, -250, -250},  // shifted reach only: a resting button stays at rest
      {-106, true, -240, -240},   // ... and a shifted one stays shifted
      {-96.5f, true, -240, -240},   {-96, true, -250, -250},
  };
  for (const auto& c : cases) {
    for (GameObject* button : {g.form.StartButton, g.form.QuitButton}) {
      g.form.StartButton->X(-250);
      g.form.QuitButton->X(-250);
      button->X(c.startsShifted ? -240 : -250);
      Cursor(c.x, button->Y());
      g.form.DoGUI();
      EXPECT_EQ(button->X(), c.after1) << c.x << (button == g.form.QuitButton ? " quit" : " start");
      g.form.DoGUI();
      EXPECT_EQ(button->X(), c.after2) << c.x << (button == g.form.QuitButton ? " quit" : " start");
    }
  }
}

TEST_F(TitleMenu, ButtonRowsAreOpenRangesThatNeverMeet) {
  const struct {
    float y;
    bool start, quit;
  } cases[] = {
      {-148, false, false}, {-147.5f, true, false}, {-100, true, false}, {-52.5f, true, false},
      {-52, false, false},  {-50, false, false},    {-48, false, false}, {-47.5f, false, true},
      {0, false, true},     {47.5f, false, true},   {48, false, false},
  };
  for (const auto& c : cases) {
    g.form.StartButton->X(-250);
    g.form.QuitButton->X(-250);
    Cursor(-250, c.y);
    g.form.DoGUI();
    EXPECT_EQ(g.form.StartButton->X(), c.start ? -240 : -250) << c.y;
    EXPECT_EQ(g.form.QuitButton->X(), c.quit ? -240 : -250) << c.y;
  }
  EXPECT_FALSE(g.form.GameStarted);  // hovering alone chooses nothing
}

TEST_F(TitleMenu, PrimaryButtonOnStartStartsTheGame) {
  g.inputs.MouseButtons[0] = true;
  Cursor(-250, 0 - 100);
  g.form.DoGUI();
  EXPECT_TRUE(g.form.GameStarted);
}

TEST_F(TitleMenu, SecondaryButtonChoosesNothing) {
  g.inputs.MouseButtons[1] = true;
  Cursor(-250, -100);
  g.form.DoGUI();
  Cursor(-250, 0);
  g.form.DoGUI();
  EXPECT_FALSE(g.form.GameStarted);
}

TEST_F(TitleMenu, QuitButtonEndsTheProgramBeforeTheCursorIsDrawn) {
  g.inputs.MouseButtons[0] = true;
  Cursor(-250, 0);
  EXPECT_THROW(g.form.DoGUI(), EndProgram);
  EXPECT_EQ(log.frames[0].back().object, g.form.QuitButton);
}

TEST_F(TitleMenu, EscapeEndsTheProgramAfterTheCursorIsDrawnEvenWhileHovering) {
  g.inputs.KeyState[Key::Escape] = 0x80;
  Cursor(-250, -100);
  EXPECT_THROW(g.form.DoGUI(), EndProgram);
  EXPECT_EQ(log.frames[0].back().object, g.form.Player);
  EXPECT_FALSE(g.form.GameStarted);
}

// The whole title loop, from the real Load handler.

TEST(TitleLoop, HoldingTheButtonWhileEnteringStartFinishesThatFrameThenPlays) {
  std::vector<FrameInput> script(4);
  script[0] = {-250, 0, true, false, false};  // below the start button, button held
  script[1] = {0, -200, true, false, false};  // onto it
  HeadlessGame g(script);
  DrawLog log;
  g.dx8.AttachSink(log);
  EXPECT_EQ(g.Run(), StopCause::InputEnded);
  EXPECT_TRUE(g.form.GameStarted);
  EXPECT_EQ(g.host.FramesPresented(), 4);
  EXPECT_EQ(log.Draws(2, g.form.TitleLogo), 1);  // frame 2 is still a title frame
  EXPECT_EQ(log.Draws(3, g.form.TitleLogo), 0);
  EXPECT_FALSE(log.HasText(2, "FPS: 1"));
  EXPECT_TRUE(log.HasText(3, "FPS: 1"));
}

TEST(TitleLoop, TheCursorStartsBelowTheCentre) {
  HeadlessGame g(HeadlessGame::Idle(1));
  DrawLog log;
  g.dx8.AttachSink(log);
  g.Run();
  const Drawn& cursor = log.frames[1].back();
  EXPECT_EQ(cursor.object, g.form.Player);
  EXPECT_EQ(cursor.x, 0);
  EXPECT_EQ(cursor.y, 100);
}

TEST(TitleLoop, QuitButtonEndsTheProgramInsideTheFrame) {
  HeadlessGame g({{-250, -100, true, false, false}, {}});
  EXPECT_EQ(g.Run(), StopCause::GameEnded);
  EXPECT_EQ(g.host.Frame(), 1);
  EXPECT_EQ(g.host.FramesPresented(), 0);
}

TEST(TitleLoop, EscapeIsSeenOnTheFrameAfterItsSnapshot) {
  // Escape down at the end of frame 1: frame 1 still sees the keys all up, frame 2 ends.
  HeadlessGame g({{0, 0, false, false, true}, {}, {}});
  EXPECT_EQ(g.Run(), StopCause::GameEnded);
  EXPECT_EQ(g.host.Frame(), 2);
  EXPECT_EQ(g.host.FramesPresented(), 1);
}

TEST(TitleLoop, WaveOneIsAnnouncedOnTheFirstFrameAndSpawnsOnTheSecond) {
  HeadlessGame g(HeadlessGame::Idle(3));
  DrawLog log;
  int waveAtFrame2 = -1;
  log.OnFrame = [&](int frame) {
    if (frame == 2) waveAtFrame2 = g.form.Wave;
  };
  g.dx8.AttachSink(log);
  g.Run();
  const auto first = log.Texts(1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, Drawn::Kind::LargeText);
  EXPECT_EQ(first[0].text, "Wave 1 is coming!");
  EXPECT_EQ(first[0].x, 300);
  EXPECT_EQ(first[0].y, 300);
  EXPECT_EQ(first[0].colour, 0xAAFFFF11u);
  EXPECT_TRUE(log.Texts(2).empty());
  EXPECT_TRUE(log.Texts(3).empty());
  EXPECT_EQ(waveAtFrame2, 0);
  EXPECT_EQ(g.form.Wave, 1);
  EXPECT_GT(g.form.Enemies[0].HP, 0);
}

}  // namespace
