// Overlap test between two sprites' rectangles.
#include "objects/support.h"

#include "objects/game_object.h"
#include "objects/single.h"

bool Collide(const GameObject& A, const GameObject& B) {
  // Each edge is rounded to single precision before it is compared, as the game expects, even
  // where the processor could keep more.
  const float aRight = Single(A.X() + A.Width());
  const float aLeft = Single(A.X() - A.Width());
  const float bLeft = Single(B.X() - B.Width());
  const float bRight = Single(B.X() + B.Width());
  if (!(bLeft < aRight && bRight > aLeft)) return false;
  const float aBottom = Single(A.Y() + A.Height());
  const float aTop = Single(A.Y() - A.Height());
  const float bTop = Single(B.Y() - B.Height());
  const float bBottom = Single(B.Y() + B.Height());
  return bTop < aBottom && bBottom > aTop;
}
