// Start-up and both loops: the Load handler sets up the whole game state and every game
// object, runs the title loop, starts the game and runs the game loop until End.
#include "core/form1.h"
#include "core/number_text.h"
#include "objects/atlas_cells.h"
#include "objects/single.h"
#include "platform/errors.h"

namespace {
// Places, sizes and textures obj with the picture of one atlas cell block, on sheet 0.
void Shape(GameObject& obj, float x, float y, float width, float height, const AtlasCell& cell) {
  obj.Intialize(x, y, width, height, cell.Left(), cell.Top(), cell.Right(), cell.Bottom(), 0);
}
}  // namespace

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
    // wrap. Each draw is scaled to single precision before the shift.
    const float r1 = Sys.Rnd();
    const float r2 = Sys.Rnd();
    const float starX = static_cast<float>(RoundToWhole(SingleProduct(r1, 801) - 400));
    const float starY = SingleProduct(r2, 801) - 400;
    Shape(*star, starX, starY, 4, 4, kStarCell);
  }

  for (GameObject*& powerUp : PowerUps) {
    powerUp = DX.NewGameObject(0);
    Shape(*powerUp, 0, 1000, 8, 8, kPowerUpCell);
  }

  Player = DX.NewGameObject(5);
  // The title cursor starts 100 units below the centre.
  In.MouseY = 100;
  Shape(*Player, 0, 0, 32, 32, kShipCell);

  PlayerMaxHP = 100;
  PlayerHP = 100;
  ShotPower = 25;
  WeaponLevel = 1;

  for (GameObject*& shot : PlayerShots) {
    shot = DX.NewGameObject(0);
    Shape(*shot, 1000, 0, 4, 12, kPlayerShotCell);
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
  Shape(*Player, 0, 1000, 16, 16, kCursorCell);

  TitleLogo = DX.NewGameObject(0);
  Shape(*TitleLogo, -100, -300, 256, 64, kTitleCell);
  // Angle is free on a button, so it keeps the button's resting X: the menu places the button
  // relative to it.
  StartButton = DX.NewGameObject(0);
  Shape(*StartButton, -250, -100, 128, 32, kStartButtonCell);
  StartButton->Angle(StartButton->X());  // the resting X
  QuitButton = DX.NewGameObject(0);
  Shape(*QuitButton, -250, 0, 128, 32, kQuitButtonCell);
  QuitButton->Angle(QuitButton->X());  // the resting X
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
  Shape(*Player, 0, 0, 32, 32, kShipCell);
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
