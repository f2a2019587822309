// Overlap test between two sprites' rectangles.
#include "objects/support.h"

#include "objects/game_object.h"

bool Collide(const GameObject& A, const GameObject& B) {
  // Each edge is stored in a float first, so it is rounded to single precision as the game
  // expects even where the compiler could keep more.
  const float aRight = A.X() + A.Width();
  const float aLeft = A.X() - A.Width();
  const float bLeft = B.X() - B.Width();
  const float bRight = B.X() + B.Width();
  if (!(bLeft < aRight && bRight > aLeft)) return false;
  const float aBottom = A.Y() + A.Height();
  const float aTop = A.Y() - A.Height();
  const float bTop = B.Y() - B.Height();
  const float bBottom = B.Y() + B.Height();
  return bTop < aBottom && bBottom > aTop;
}
