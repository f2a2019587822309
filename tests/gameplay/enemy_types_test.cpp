// The enemy type table: the builder's parameter order and the eight filled rows.
#include <gtest/gtest.h>

#include "harness/headless_game.h"

namespace {

// Takes its values in the order HP, speed, power, texture, size, level, which differs from the
// order of MakeEnemyType. The row only labels a failure.
void ExpectType(const EnemyType& t, float hp, float speed, float power, float texX, float texY,
                float w, float h, int32_t level, int row) {
  EXPECT_EQ(t.HP, hp) << row;
  EXPECT_EQ(t.Speed, speed) << row;
  EXPECT_EQ(t.ShotPower, power) << row;
  EXPECT_EQ(t.TexX, texX) << row;
  EXPECT_EQ(t.TexY, texY) << row;
  EXPECT_EQ(t.Width, w) << row;
  EXPECT_EQ(t.Height, h) << row;
  EXPECT_EQ(t.WeaponLevel, level) << row;
}

TEST(EnemyTypes, MakeEnemyTypeStoresEachValueInItsOwnField) {
  HeadlessGame g;
  // Distinct values, so a swapped pair shows.
  const EnemyType t = g.form.MakeEnemyType(1, 2, 3, 4, 5, 6, 7, 8);
  // The call's arguments are width, height, speed, power, HP, texture X and Y, level, hence 5
  // comes first here and 1, 2 stand near the end.
  ExpectType(t, 5, 3, 4, 6, 7, 1, 2, 8, -1);
}

TEST(EnemyTypes, FillEnemyTypesFillsRowsOneToEight) {
  HeadlessGame g;
  g.form.FillEnemyTypes();
  const auto& T = g.form.EnemyTypes;
  // Exact comparison works for the texture values because they are multiples of 1/8, which a float
  // holds without rounding.
  ExpectType(T[1], 50, 5, 2, 0, 0.25f, 24, 24, 4, 1);
  ExpectType(T[2], 400, 4, 20, 0.125f, 0.25f, 32, 32, 1, 2);
  ExpectType(T[3], 600, 3, 30, 0.25f, 0.25f, 32, 32, 2, 3);
  ExpectType(T[4], 600, 6, 20, 0.375f, 0.25f, 32, 32, 1, 4);
  ExpectType(T[5], 800, 4, 75, 0.5f, 0.25f, 32, 32, 3, 5);
  ExpectType(T[6], 500, 3, 200, 0.625f, 0.25f, 32, 32, 1, 6);
  ExpectType(T[7], 5000, 3, 100, 0.75f, 0.25f, 48, 48, 4, 7);
  ExpectType(T[8], 1000, 2, 500, 0.875f, 0.25f, 32, 32, 1, 8);
  // Rows outside one to eight must stay all zero after the fill.
  for (int row : {0, 9, 10}) ExpectType(T[static_cast<size_t>(row)], 0, 0, 0, 0, 0, 0, 0, 0, row);
}

}  // namespace
