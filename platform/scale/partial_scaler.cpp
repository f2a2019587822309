// The changed areas of the picture, each widened to the screen pixels it reaches, scaled alone.
#include "platform/scale/partial_scaler.h"

void PartialScaler::Plan(int sourceWidth, int sourceHeight, int width, int height) {
  SourceWidth_ = sourceWidth;
  SourceHeight_ = sourceHeight;
  Scaler_.Plan(sourceWidth, sourceHeight, width, height);
  Changes_.Forget();
}

const std::vector<PictureRect>& PartialScaler::Scale(const uint32_t* source, uint32_t* destination,
                                                     int destinationPitch) {
  Written_.clear();
  for (const PictureRect& changed : Changes_.Compare(source, SourceWidth_, SourceHeight_)) {
    // At a fractional factor the screen pixels on the area's border mix in a pixel beside it:
    // they are written again too.
    const PictureRect reach = Scaler_.Reach(changed);
    if (reach.Width <= 0 || reach.Height <= 0) continue;
    Scaler_.ScaleArea(source, SourceWidth_, destination, destinationPitch, reach);
    Written_.push_back(reach);
  }
  return Written_;
}
