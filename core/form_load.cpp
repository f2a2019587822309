// Start-up and both loops: the Load handler sets up the whole game state and every game
// object, runs the title loop, starts the game and runs the game loop until End.
#include "core/form1.h"
#include "core/number_text.h"
#include "platform/errors.h"

void Form1::Form_Load() {
  StartUp();
  // The frame that chooses start is finished before the loop stops.
  while (!GameStarted) TitleFrame();
  StartGame();
  while (GameRunning) GameFrame();
}

void Form1::StartUp() {
  GameRunning = true;
  Sys.Randomize();
  DX.InitDX8();
  Sys.Show();
  FillEnemyTypes();
  DX.Textures[0] = DX.LoadTexture("test.bmp");

  for (GameObject*& star : Stars) {
    star = DX.NewGameObject(3);
    // Two draws per star, X first. X is a whole column; Y keeps its fraction until the first
    // wrap.
    const float r1 = Sys.Rnd();
    const float r2 = Sys.Rnd();
    const float starX = static_cast<float>(RoundToWhole(r1 * 801 - 400));
    const float starY = r2 * 801 - 400;
    star->Intialize(starX, starY, 4, 4, 0.125f, 0, 0.25f, 0.125f, 0);
  }

  for (GameObject*& powerUp : PowerUps) {
    powerUp = DX.NewGameObject(0);
    powerUp->Intialize(0, 1000, 8, 8, 0.125f, 0.125f, 0.25f, 0.25f, 0);
  }

  Player = DX.NewGameObject(5);
  // The title cursor starts 100 units below the centre.
  In.MouseY = 100;
  Player->Intialize(0, 0, 32, 32, 0, 0, 0.125f, 0.125f, 0);

  PlayerMaxHP = 100;
  PlayerHP = 100;
  ShotPower = 25;
  WeaponLevel = 1;

  for (GameObject*& shot : PlayerShots) {
    shot = DX.NewGameObject(0);
    shot->Intialize(1000, 0, 4, 12, 0, 0.125f, 0.125f, 0.25f, 0);
  }

  for (size_t i = 0; i < EnemyObjects.size(); ++i) {
    EnemyObjects[i] = DX.NewGameObject(0);
    EnemyObjects[i]->Intialize(-10000, -100000, 0, 0, 0, 0, 0, 0, 0);
    for (GameObject*& shot : Enemies[i].Shots) {
      shot = DX.NewGameObject(-1);
      shot->Intialize(-10000, -100000, 0, 0, 0, 0, 0, 0, 0);
    }
  }

  // The same object serves as the title cursor until the game starts.
  Player->Intialize(0, 1000, 16, 16, 0.25f, 0.125f, 0.375f, 0.25f, 0);

  TitleLogo = DX.NewGameObject(0);
  TitleLogo->Intialize(-100, -300, 256, 64, 0.375f, 0, 1, 0.125f, 0);
  // Each button keeps its resting X in Angle; the menu places it relative to that.
  StartButton = DX.NewGameObject(0);
  StartButton->Intialize(-250, -100, 128, 32, 0.375f, 0.125f, 1, 0.25f, 0);
  StartButton->Angle(StartButton->X());
  QuitButton = DX.NewGameObject(0);
  QuitButton->Intialize(-250, 0, 128, 32, 0, 0.5f, 0.5f, 0.625f, 0);
  QuitButton->Angle(QuitButton->X());
}

void Form1::TitleFrame() {
  DX.BeginFrame(0);
  DoGUI();
  DX.EndFrame();
  Sys.DoEvents();
}

void Form1::StartGame() {
  // Whatever flew on the title screen is parked and counts as down, so the game's first
  // frame starts a full countdown to wave 1.
  for (size_t i = 0; i < EnemyObjects.size(); ++i) {
    EnemyObjects[i]->Y(1000);
    for (GameObject* shot : Enemies[i].Shots) shot->Y(1000);
    Enemies[i].HP = -100;
  }
  Wave = 0;
  Player->Intialize(0, 0, 32, 32, 0, 0, 0.125f, 0.125f, 0);
}

void Form1::GameFrame() {
  DX.BeginFrame(0);
  DoPowerUp();
  DoStars();
  if (PlayerHP > 0) {
    DoPlayer();
  } else {
    DrawDefeat();
  }
  DoEnemy();
  DrawStatus();
  DX.EndFrame();
  // Escape is tested against the snapshot the frame has just taken.
  if (In.KeyDown(Key::Escape)) End();
  Sys.DoEvents();
}

void Form1::End() {
  throw EndProgram{};
}
