// A game as it stands when play begins, for driving the gameplay routines one call at a time,
// with a recorder of what each call draws.
#pragma once

#include <gtest/gtest.h>

#include "harness/draw_log.h"
#include "harness/headless_game.h"

class GameplayTest : public ::testing::Test {
 protected:
  // The real start-up and game start: the ship at (0, 0), every enemy parked at Y 1000 with HP
  // -100, Wave 0. Start-up's draws for the stars come from the seeded generator, before any
  // test lists its own values.
  GameplayTest() : f(g.form) {
    f.StartUp();
    f.StartGame();
    g.dx8.AttachSink(log);
  }

  // Puts enemy i in play at (x, y), sweeping (its stop line above it), with the given hit points.
  void PlaceEnemy(size_t i, float x, float y, float hp) {
    Ship& e = f.Enemies[i];
    f.EnemyObjects[i]->Intialize(x, y, 32, 32, 0, 0.25f, 0.125f, 0.375f, 0);
    e.HP = hp;
    e.MaxHP = hp;
    e.Speed = 5;
    e.VelocityX = 5;
    e.StopY = -399;
    e.Dying = false;
    e.FireDelay = 100;  // no random fire while the test runs
  }

  // Player shot j placed onto enemy i's sprite.
  void AimPlayerShot(size_t j, size_t i) {
    f.PlayerShots[j]->X(f.EnemyObjects[i]->X());
    f.PlayerShots[j]->Y(f.EnemyObjects[i]->Y());
  }

  HeadlessGame g;
  Form1& f;
  DrawLog log;
};
