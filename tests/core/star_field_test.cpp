// The star field: wrap test before the move, 2 units a frame, columns fixed for the run.
#include <gtest/gtest.h>

#include "harness/draw_log.h"
#include "harness/headless_game.h"

namespace {

TEST(DoStars, WrapsOnlyAbove400AndDrawsAfterTheMove) {
  const struct {
    float y, drawnAt;
  } cases[] = {
      {400, 402},      // exactly 400 does not wrap
      {400.5f, -398},  // wraps and is drawn at -398 in the same frame
      {402, -398},    {-400, -398}, {399.75f, 401.75f}, {0.25f, 2.25f},
  };
  HeadlessGame g;
  DrawLog log;
  g.form.StartUp();
  g.dx8.AttachSink(log);
  float columns[31];
  for (size_t i = 0; i < 31; ++i) {
    g.form.Stars[i]->Y(cases[i % std::size(cases)].y);
    columns[i] = g.form.Stars[i]->X();
  }
  g.form.DoStars();
  ASSERT_EQ(log.frames[0].size(), 31u);
  for (size_t i = 0; i < 31; ++i) {
    const float expected = cases[i % std::size(cases)].drawnAt;
    EXPECT_EQ(g.form.Stars[i]->Y(), expected) << "star " << i;
    EXPECT_EQ(log.frames[0][i].object, g.form.Stars[i]);
    EXPECT_EQ(log.frames[0][i].y, expected) << "star " << i;
    EXPECT_EQ(g.form.Stars[i]->X(), columns[i]);
  }
}

TEST(DoStars, AWrappedStarRunsA401FrameCycleInItsColumn) {
  HeadlessGame g;
  g.form.StartUp();
  GameObject& star = *g.form.Stars[0];
  star.Y(400.5f);
  const float column = star.X();
  g.form.DoStars();
  ASSERT_EQ(star.Y(), -398);
  for (int frame = 0; frame < 400; ++frame) g.form.DoStars();
  EXPECT_EQ(star.Y(), 402);
  g.form.DoStars();
  EXPECT_EQ(star.Y(), -398);
  EXPECT_EQ(star.X(), column);
}

}  // namespace
