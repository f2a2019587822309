// The shot spawner: which slot a volley takes, the patterns with their bounds, and the delay.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay_fixture.h"

namespace {

class FireShotsTest : public GameplayTest {
 protected:
  FireShotsTest() {
    shooter = g.dx8.NewGameObject(0);
    shooter->Intialize(100, 50, 32, 32, 0, 0, 0, 0, 0);
    // Every shot in flight, each at an X of its own so a moved shot shows.
    for (size_t k = 0; k <= 20; ++k) {
      ship.Shots[k] = f.PlayerShots[k];
      ship.Shots[k]->X(static_cast<float>(1000 + k));
      ship.Shots[k]->Y(0);
    }
  }
  GameObject& Shot(size_t k) { return *ship.Shots[k]; }

  GameObject* shooter = nullptr;
  Ship ship;
};

TEST_F(FireShotsTest, SlotIsUsableOnlyOutsideTheBand) {
  struct Case {
    float y, delay;
    bool usable;
  } cases[] = {
      {-500.5f, 5, true}, {-500, -1, false},   {500, -1, false},
      {500.5f, -1, true}, {500.5f, 0, false},  {0, -1, false},
      {-2000, 0, true},   {2000, -0.5f, true}, {-499.5f, -1, false},
  };
  for (const Case& c : cases) {
    Shot(7).X(1007);
    Shot(7).Y(c.y);
    ship.FireDelay = c.delay;
    f.FireShots(*shooter, ship, 1);
    if (c.usable) {
      EXPECT_EQ(Shot(7).X(), 100) << c.y << " " << c.delay;
      EXPECT_EQ(Shot(7).Y(), 50) << c.y << " " << c.delay;
      EXPECT_EQ(ship.FireDelay, 20) << c.y << " " << c.delay;
    } else {
      EXPECT_EQ(Shot(7).X(), 1007) << c.y << " " << c.delay;
      EXPECT_EQ(Shot(7).Y(), c.y) << c.y << " " << c.delay;
      EXPECT_EQ(ship.FireDelay, c.delay) << c.y << " " << c.delay;
    }
  }
}

TEST_F(FireShotsTest, TakesTheFirstUsableSlot) {
  Shot(9).Y(-600);
  Shot(3).Y(600);
  ship.FireDelay = -1;
  f.FireShots(*shooter, ship, 1);
  EXPECT_EQ(Shot(3).X(), 100);
  EXPECT_EQ(Shot(9).X(), 1009);
}

TEST_F(FireShotsTest, PatternsStopAtTheirBounds) {
  // Slot j is the first usable one; the X of slots j .. j + 3 afterwards (NaN: left alone).
  const float kept = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int32_t level;
    size_t j;
    float x[4];
  } cases[] = {
      {1, 5, {100, kept, kept, kept}},  {2, 5, {80, 120, kept, kept}},
      {2, 19, {80, kept, kept, kept}},  {2, 18, {80, 120, kept, kept}},
      {3, 5, {80, 120, 100, kept}},     {3, 18, {80, 120, kept, kept}},
      {4, 5, {80, 90, 110, 120}},       {4, 16, {80, 90, 110, 120}},
      {4, 17, {80, 90, 110, kept}},     {4, 18, {80, 90, kept, kept}},
      {4, 20, {80, kept, kept, kept}},  {0, 5, {kept, kept, kept, kept}},
      {5, 5, {kept, kept, kept, kept}},
  };
  for (const Case& c : cases) {
    for (size_t k = 0; k <= 20; ++k) {
      Shot(k).X(static_cast<float>(1000 + k));
      Shot(k).Y(0);  // in flight: the further slots take these whatever they hold
    }
    Shot(c.j).Y(-501);
    ship.FireDelay = 3;
    f.FireShots(*shooter, ship, c.level);
    for (size_t n = 0; n < 4 && c.j + n <= 20; ++n) {
      GameObject& s = Shot(c.j + n);
      if (std::isnan(c.x[n])) {
        EXPECT_EQ(s.X(), static_cast<float>(1000 + c.j + n)) << c.level << "/" << c.j << "+" << n;
      } else {
        EXPECT_EQ(s.X(), c.x[n]) << c.level << "/" << c.j << "+" << n;
        EXPECT_EQ(s.Y(), 50) << c.level << "/" << c.j << "+" << n;
      }
    }
    EXPECT_EQ(Shot(c.j - 1).X(), static_cast<float>(999 + c.j)) << "slot before the volley";
    // A found slot restarts the delay even when the level has no pattern.
    EXPECT_EQ(ship.FireDelay, 20) << c.level << "/" << c.j;
  }
}

TEST_F(FireShotsTest, FullPoolChangesNothing) {
  ship.FireDelay = -3;
  f.FireShots(*shooter, ship, 4);
  for (size_t k = 0; k <= 20; ++k) {
    EXPECT_EQ(Shot(k).X(), static_cast<float>(1000 + k));
    EXPECT_EQ(Shot(k).Y(), 0);
  }
  EXPECT_EQ(ship.FireDelay, -3);
}

}  // namespace
