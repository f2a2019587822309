// The shot spawner: places one volley from a shooter into its ship's own pool of shots.
#include "core/form1.h"

namespace {
void Place(GameObject& shot, float x, float y) {
  shot.X(x);
  shot.Y(y);
}
}  // namespace

bool Form1::FireShots(const GameObject& Shooter, Ship& ShipRecord, int32_t Level) {
  auto& shots = ShipRecord.Shots;

  // A shot is spent once it has left the band from -500 to 500: above it at any time, below it
  // only once the ship is ready to fire again.
  int32_t j = -1;
  for (int32_t k = 0; k < kPoolSize; ++k) {
    const float y = shots[static_cast<size_t>(k)]->Y();
    if (y < -500 || (y > 500 && ShipRecord.FireDelay < 0)) {
      j = k;
      break;
    }
  }
  if (j < 0) return false;  // every shot still in flight: nothing changes

  // The further shots of a volley take the next slots whatever they hold; slot 20 is only ever
  // the first shot of a volley.
  auto shot = [&](int32_t offset) -> GameObject& {
    return *shots[static_cast<size_t>(j + offset)];
  };
  switch (Level) {
    case 1:
      Place(shot(0), Shooter.X(), Shooter.Y());
      break;
    case 2:
      Place(shot(0), Shooter.X() - 20, Shooter.Y());
      if (j < 19) Place(shot(1), Shooter.X() + 20, Shooter.Y());
      break;
    case 3:
      Place(shot(0), Shooter.X() - 20, Shooter.Y());
      if (j < 19) Place(shot(1), Shooter.X() + 20, Shooter.Y());
      if (j < 18) Place(shot(2), Shooter.X(), Shooter.Y());
      break;
    case 4:
      Place(shot(0), Shooter.X() - 20, Shooter.Y());
      if (j < 19) Place(shot(1), Shooter.X() - 10, Shooter.Y());
      if (j < 18) Place(shot(2), Shooter.X() + 10, Shooter.Y());
      if (j < 17) Place(shot(3), Shooter.X() + 20, Shooter.Y());
      break;
    default:
      break;  // no pattern: nothing placed, but the delay still restarts
  }
  ShipRecord.FireDelay = 20;
  return Level >= 1 && Level <= 4;
}
