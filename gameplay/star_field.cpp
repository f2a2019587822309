// The star field: 31 stars drift down 2 units a frame and wrap from the bottom to the top,
// each keeping its column for the whole run.
#include "core/form1.h"

void Form1::DoStars() {
  for (GameObject* star : Stars) {
    // The wrap test comes before the move: a star shows at up to 402, and at -398 on the
    // frame it wraps.
    if (star->Y() > 400) star->Y(-400);
    star->Y(star->Y() + 2);
    DX.DrawObject(*star);
  }
}
