// A game set up the way start-up leaves it, for driving the gameplay routines one call at a
// time, with a recorder of what each call draws.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/headless_game.h"
#include "platform/recorder.h"

// Keeps what was drawn since the last Clear: objects by identity, bars and texts by value.
class DrawLog : public Recorder {
 public:
  struct Drawn {
    const GameObject* obj;
    float X, Y, u0, v0;
    int frame;
  };
  struct BarCall {
    float BarX, BarY, MaxValue, Value, HalfHeight, HalfWidth;
    uint32_t Colour;
  };
  struct TextCall {
    bool large;
    float X, Y;
    std::string text;
    uint32_t Colour;
    int frame;
  };

  // Frames begun while attached, counted from 1.
  void FrameBegins() override { ++frame; }
  void Object(const GameObject& obj) override {
    objects.push_back({&obj, obj.X(), obj.Y(), obj.Vertices()[0].tu, obj.Vertices()[0].tv, frame});
  }
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour) override {
    bars.push_back({BarX, BarY, MaxValue, Value, HalfHeight, HalfWidth, Colour});
  }
  void Text(bool large, float X, float Y, std::string_view text, uint32_t Colour) override {
    texts.push_back({large, X, Y, std::string(text), Colour, frame});
  }
  void Keyboard(bool) override {}

  void Clear() {
    objects.clear();
    bars.clear();
    texts.clear();
  }
  // The draws of one object, in order.
  std::vector<Drawn> Of(const GameObject* obj) const {
    std::vector<Drawn> out;
    for (const Drawn& d : objects)
      if (d.obj == obj) out.push_back(d);
    return out;
  }

  std::vector<Drawn> objects;
  std::vector<BarCall> bars;
  std::vector<TextCall> texts;
  int frame = 0;
};

class GameplayTest : public ::testing::Test {
 protected:
  GameplayTest() : f(g.form) {
    g.dx8.InitDX8();
    g.dx8.AttachRecorder(&log);
    BuildPools();
  }

  // The objects and start values of start-up, and the ship set up for the game. Stars are left
  // out: no routine under test here touches them.
  void BuildPools() {
    f.GameRunning = true;
    f.FillEnemyTypes();
    for (GameObject*& p : f.PowerUps) {
      p = g.dx8.NewGameObject(0);
      p->Intialize(0, 1000, 8, 8, 0.125f, 0.125f, 0.25f, 0.25f, 0);
    }
    f.Player = g.dx8.NewGameObject(5);
    f.Player->Intialize(0, 0, 32, 32, 0, 0, 0.125f, 0.125f, 0);
    f.PlayerMaxHP = 100;
    f.PlayerHP = 100;
    f.ShotPower = 25;
    f.WeaponLevel = 1;
    for (GameObject*& s : f.PlayerShots) {
      s = g.dx8.NewGameObject(0);
      s->Intialize(1000, 0, 4, 12, 0, 0.125f, 0.125f, 0.25f, 0);
    }
    for (size_t i = 0; i <= 20; ++i) {
      f.EnemyObjects[i] = g.dx8.NewGameObject(0);
      f.EnemyObjects[i]->Intialize(-10000, -100000, 0, 0, 0, 0, 0, 0, 0);
      for (GameObject*& s : f.Enemies[i].Shots) {
        s = g.dx8.NewGameObject(-1);
        s->Intialize(-10000, -100000, 0, 0, 0, 0, 0, 0, 0);
      }
    }
  }

  // What the game start does to the enemies: every one parked at Y 1000 with HP -100.
  void ParkEnemies() {
    for (size_t i = 0; i <= 20; ++i) {
      f.EnemyObjects[i]->Y(1000);
      for (GameObject* s : f.Enemies[i].Shots) s->Y(1000);
      f.Enemies[i].HP = -100;
    }
    f.Wave = 0;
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
