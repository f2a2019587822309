// Taking the theatre's game's state and putting it back.
#include "shell/theatre/game_snapshot.h"

namespace {
// Serves both directions because Form1 and FormFields use the same names. Pointers are copied as
// addresses; the objects behind them are saved separately through EachObject. A field added to
// FormFields must be added here too, or it is neither saved nor restored.
template <typename From, typename To>
void CopyFields(const From& from, To& to) {
  to.GameRunning = from.GameRunning;
  to.GameStarted = from.GameStarted;
  to.EnemyTypes = from.EnemyTypes;
  to.Player = from.Player;
  to.PlayerShip = from.PlayerShip;
  to.Stars = from.Stars;
  to.EnemyObjects = from.EnemyObjects;
  to.Enemies = from.Enemies;
  to.PowerUps = from.PowerUps;
  to.PowerUpTimers = from.PowerUpTimers;
  to.NextPowerUp = from.NextPowerUp;
  to.SkillXP = from.SkillXP;
  to.SkillUpTimer = from.SkillUpTimer;
  to.SkillLevel = from.SkillLevel;
  to.Wave = from.Wave;
  to.WaveDelay = from.WaveDelay;
  to.WavePending = from.WavePending;
  to.TitleLogo = from.TitleLogo;
  to.StartButton = from.StartButton;
  to.QuitButton = from.QuitButton;
}

// Every game object the form holds, each once, in one fixed order: all of them are reachable
// from the form (start-up makes each for one of these slots, and none is made later).
template <typename Visit>
void EachObject(const Form1& form, Visit visit) {
  // Empty slots are skipped, so an object's place in the walk depends on which slots are filled.
  const auto one = [&](GameObject* object) {
    if (object) visit(*object);
  };
  one(form.Player);
  for (GameObject* shot : form.PlayerShip.Shots) one(shot);
  for (GameObject* star : form.Stars) one(star);
  for (GameObject* enemy : form.EnemyObjects) one(enemy);
  for (const Ship& enemy : form.Enemies) {
    for (GameObject* shot : enemy.Shots) one(shot);
  }
  for (GameObject* powerUp : form.PowerUps) one(powerUp);
  one(form.TitleLogo);
  one(form.StartButton);
  one(form.QuitButton);
}
}  // namespace

// Reads the game without changing it. The objects are stored by value in walk order, with no
// record of their slots, so that order is the only link back to them.
GameSnapshot TakeSnapshot(const Game& game, const TheatreHost& host) {
  GameSnapshot snapshot;
  snapshot.Frame = host.FramesBegun();
  CopyFields(game.Form, snapshot.Fields);
  // Only avoids reallocation while the list fills; a longer list would still grow.
  snapshot.Objects.reserve(539);
  EachObject(game.Form, [&](const GameObject& object) { snapshot.Objects.push_back(object); });
  snapshot.FPS = game.Dx8.FPS;
  snapshot.FrameCount = game.Dx8.FrameCount;
  snapshot.LastFPSTick = game.Dx8.LastFPSTick;
  snapshot.In = game.In;
  snapshot.Phase = game.CurrentPhase();
  snapshot.Host = host.Where();
  return snapshot;
}

void RestoreSnapshot(const GameSnapshot& snapshot, Game& game, TheatreHost& host) {
  // The pointers must go back before the walk below. They decide which slots EachObject visits,
  // and only the same slots in the same order make next pick the right value for each object.
  CopyFields(snapshot.Fields, game.Form);
  size_t next = 0;
  // Assigns into the existing objects and creates none, so pointers held elsewhere stay good and
  // see the old values again.
  EachObject(game.Form, [&](GameObject& object) { object = snapshot.Objects[next++]; });
  game.Dx8.FPS = snapshot.FPS;
  game.Dx8.FrameCount = snapshot.FrameCount;
  game.Dx8.LastFPSTick = snapshot.LastFPSTick;
  game.In = snapshot.In;
  game.ResumeAt(snapshot.Phase);
  host.GoTo(snapshot.Host);
}

// Counts capacity, not size, because reserved but unused room takes memory too.
size_t SnapshotBytes(const GameSnapshot& snapshot) {
  return sizeof(GameSnapshot) + snapshot.Objects.capacity() * sizeof(GameObject);
}
