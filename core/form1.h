// Form1: the game's one form. It holds the whole game state, starts everything up, runs the
// title loop and the game loop, and owns every per-frame routine of the gameplay.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_events.h"
#include "objects/game_object.h"
#include "services/dx8.h"
#include "services/host.h"
#include "services/inputs.h"

// Every pool of the game holds this many slots, numbered from 0: the enemies, each ship's shots
// and the power-ups.
inline constexpr int32_t kPoolSize = 21;

// Experience above this turns into a skill level; the status display shows it as the goal.
inline constexpr int32_t kLevelUpXP = 5000;

// The values from which the enemies of one wave are built.
struct EnemyType {
  float HP = 0;
  float Speed = 0;
  float ShotPower = 0;
  float TexX = 0;
  float TexY = 0;
  float Width = 0;
  float Height = 0;
  int32_t WeaponLevel = 0;
};

// One ship: the player's record and each enemy's. FireShots serves both.
struct Ship {
  float HP = 0;
  float MaxHP = 0;
  float FireDelay = 0;
  float Speed = 0;
  std::array<GameObject*, kPoolSize> Shots{};
  float ShotPower = 0;
  float VelocityX = 0;
  float StopY = 0;
  float ExplosionTimer = 0;
  bool Dying = false;
  int32_t WeaponLevel = 0;
};

class Form1 {
 public:
  Form1(DX8& dx8, Inputs& inputs, Host& host) : DX(dx8), In(inputs), Sys(host) {}
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The Load handler: start-up, the title loop, the game start and the game loop. It never
  // returns while the program runs; End unwinds out of it.
  void Form_Load();

  // One frame's work of each kind of actor.
  void DoGUI();
  void DoEnemy();  // the enemies' pass, then the wave step
  void DoStars();
  void DoPowerUp();
  void DoPlayer();

  EnemyType MakeEnemyType(float Width, float Height, float Speed, float Damage, float HP,
                          float TexX, float TexY, int32_t Volley);
  // Places one volley of ShipRecord's shots at Shooter; true when a volley left.
  bool FireShots(const GameObject& Shooter, Ship& ShipRecord, int32_t Level);
  // Fills EnemyTypes[1] to EnemyTypes[8] through MakeEnemyType, in index order (start-up).
  void FillEnemyTypes();

  // Pieces of the routines above.
  // The per-enemy pass of DoEnemy (enemies): moves, draws, hits and fires every enemy, and
  // gives the sum of their hit points, each taken before its hits.
  float DoEnemyPass();
  // The wave step that ends DoEnemy (waves): the countdown once every enemy is down, then the
  // spawn of the next wave.
  void DoWaveStep(float hpSum);
  void SpawnEnemy(int32_t i, const EnemyType& T);  // waves: enemy i of a new wave from type T
  void DrawStatus();                               // the status display of a game frame
  void DrawDefeat();                               // in place of DoPlayer once the ship is lost
  // Start-up: the enemy type table, the atlas and every game object of the pools.
  void StartUp();
  void TitleFrame();
  void StartGame();
  void GameFrame();

  // The end-of-program statement: unwinds to main.
  [[noreturn]] void End();

  // Sends what the game tells besides its pictures (volleys, hits, explosions, ...) to events
  // from now on; until then it goes to a listener that ignores it. events must outlive the form.
  void AttachEvents(GameEvents& events) { Events_ = &events; }

  // The game state.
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

  // The player's names for the members of PlayerShip it uses.
  float& PlayerHP = PlayerShip.HP;
  float& PlayerMaxHP = PlayerShip.MaxHP;
  float& PlayerFireDelay = PlayerShip.FireDelay;
  std::array<GameObject*, kPoolSize>& PlayerShots = PlayerShip.Shots;
  float& ShotPower = PlayerShip.ShotPower;
  int32_t& WeaponLevel = PlayerShip.WeaponLevel;

  // The platform modules and run-time services the form works through.
  DX8& DX;
  Inputs& In;
  Host& Sys;

 private:
  NullGameEvents NoEvents_;
  // Where the routines tell their events; never null.
  GameEvents* Events_ = &NoEvents_;
};
