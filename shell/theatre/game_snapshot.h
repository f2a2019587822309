// GameSnapshot: the whole state of the theatre's game between two frames, to go back to: the
// form's plain fields, the values of every game object it points at, the frame counter, the
// input module, which piece of the Load handler comes next, and where the theatre's host stands.
// A snapshot goes back into the game it was taken from: the form's pointers stay valid.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assembly/game.h"
#include "core/form1.h"
#include "objects/game_object.h"
#include "services/inputs.h"
#include "shell/theatre/theatre_host.h"

// The form's plain fields, under the form's own names, so one copy routine serves both ways.
struct FormFields {
  bool GameRunning = false;
  bool GameStarted = false;
  std::array<EnemyType, 11> EnemyTypes{};
  GameObject* Player = nullptr;
  Ship PlayerShip;
  std::array<GameObject*, 31> Stars{};
  std::array<GameObject*, kPoolSize> EnemyObjects{};
  std::array<Ship, kPoolSize> Enemies{};
  std::array<GameObject*, kPoolSize> PowerUps{};
  std::array<int32_t, kPoolSize> PowerUpTimers{};
  int32_t NextPowerUp = 0;
  int32_t SkillXP = 0;
  int32_t SkillUpTimer = 0;
  int32_t SkillLevel = 0;
  int32_t Wave = 0;
  int32_t WaveDelay = 0;
  bool WavePending = false;
  GameObject* TitleLogo = nullptr;
  GameObject* StartButton = nullptr;
  GameObject* QuitButton = nullptr;
};

struct GameSnapshot {
  int64_t Frame = 0;  // frames run when it was taken
  FormFields Fields;
  std::vector<GameObject> Objects;  // in the order EachObject walks them
  int32_t FPS = 0;
  int32_t FrameCount = 0;
  uint32_t LastFPSTick = 0;
  Inputs In;
  Game::Phase Phase = Game::Phase::StartUp;
  TheatreHost::Place Host;
};

GameSnapshot TakeSnapshot(const Game& game, const TheatreHost& host);
void RestoreSnapshot(const GameSnapshot& snapshot, Game& game, TheatreHost& host);
// The memory a snapshot keeps, for the theatre's figures.
size_t SnapshotBytes(const GameSnapshot& snapshot);
