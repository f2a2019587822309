// PartialScaler: the scaler for a screen that keeps what it was last given. Each picture is
// compared with the last one (PictureChanges) and only the parts of the scaled picture that the
// changed pixels reach are written again, each pixel exactly as PictureScaler writes it, so the
// screen ends up the same as if the whole picture had been scaled. A large area (the whole
// picture of the first frame, or after a resize or an exposure) is scaled in bands side by side
// on threads of their own, each band by a scaler of its own. Plain C++, no SDL.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scale/picture_changes.h"
#include "platform/scale/picture_scaler.h"

class PartialScaler {
 public:
  // Prepares for pictures of sourceWidth x sourceHeight shown at width x height; the next
  // picture is written whole. Without threads (a page has none to spare), every area is scaled
  // on the caller's own.
  void Plan(int sourceWidth, int sourceHeight, int width, int height, bool threads = true);
  // The screen no longer holds the last picture (a new surface, one uncovered): the next
  // picture is written whole.
  void Forget() { Changes_.Forget(); }
  // Writes what changed of source (sourceWidth pixels a row, as planned) into destination
  // (pitch in pixels, the scaled picture's top left), which holds the last picture scaled, and
  // gives the areas of the scaled picture written, in its own pixels; they may overlap by a
  // pixel.
  const std::vector<PictureRect>& Scale(const uint32_t* source, uint32_t* destination,
                                        int destinationPitch);

  int Width() const { return Scaler_.Width(); }
  int Height() const { return Scaler_.Height(); }

 private:
  // Writes area as Scaler_ would, in bands of rows where it is large enough to be worth the
  // threads.
  void ScaleArea(const uint32_t* source, uint32_t* destination, int destinationPitch,
                 const PictureRect& area);

  PictureScaler Scaler_;
  // The scalers of the bands after the first, planned as Scaler_ is.
  std::vector<PictureScaler> BandScalers_;
  PictureChanges Changes_;
  int SourceWidth_ = 0;
  int SourceHeight_ = 0;
  std::vector<PictureRect> Written_;
};
