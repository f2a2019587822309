// The changed areas of the picture, each widened to the screen pixels it reaches, scaled alone.
#include "platform/scale/partial_scaler.h"

#include <array>
#include <cstdint>
#include <future>
#include <system_error>

namespace {
// The bands a large area is scaled in at once.
constexpr int kBands = 4;
}  // namespace

void PartialScaler::Plan(int sourceWidth, int sourceHeight, int width, int height, bool threads) {
  SourceWidth_ = sourceWidth;
  SourceHeight_ = sourceHeight;
  Scaler_.Plan(sourceWidth, sourceHeight, width, height);
  BandScalers_.assign(threads ? kBands - 1 : 0, Scaler_);
  Changes_.Forget();
}

void PartialScaler::ScaleArea(const uint32_t* source, uint32_t* destination, int destinationPitch,
                              const PictureRect& area) {
  // Worth the threads only for half the picture or more: a whole picture is new, while the
  // areas a fight changes are small.
  const int64_t pixels = static_cast<int64_t>(area.Width) * area.Height;
  const int64_t picture = static_cast<int64_t>(Width()) * Height();
  if (BandScalers_.empty() || area.Height < kBands || pixels * 2 < picture) {
    Scaler_.ScaleArea(source, SourceWidth_, destination, destinationPitch, area);
    return;
  }
  // Each screen pixel is computed from the source alone, so bands written apart give the same
  // pixels as the area written whole.
  const auto band = [&area](int index) {
    const int top = area.Y + area.Height * index / kBands;
    const int bottom = area.Y + area.Height * (index + 1) / kBands;
    return PictureRect{area.X, top, area.Width, bottom - top};
  };
  std::array<std::future<void>, kBands - 1> others;
  for (int i = 1; i < kBands; ++i) {
    PictureScaler& scaler = BandScalers_[static_cast<size_t>(i - 1)];
    const auto scaleBand = [this, &scaler, source, destination, destinationPitch, part = band(i)] {
      scaler.ScaleArea(source, SourceWidth_, destination, destinationPitch, part);
    };
    try {
      others[static_cast<size_t>(i - 1)] = std::async(std::launch::async, scaleBand);
    } catch (const std::system_error&) {
      // No thread to be had: this band is scaled here instead.
      scaleBand();
    }
  }
  Scaler_.ScaleArea(source, SourceWidth_, destination, destinationPitch, band(0));
  for (std::future<void>& other : others) {
    if (other.valid()) other.get();
  }
}

const std::vector<PictureRect>& PartialScaler::Scale(const uint32_t* source, uint32_t* destination,
                                                     int destinationPitch) {
  Written_.clear();
  for (const PictureRect& changed : Changes_.Compare(source, SourceWidth_, SourceHeight_)) {
    // At a fractional factor the screen pixels on the area's border mix in a pixel beside it:
    // they are written again too.
    const PictureRect reach = Scaler_.Reach(changed);
    if (reach.Width <= 0 || reach.Height <= 0) continue;
    ScaleArea(source, destination, destinationPitch, reach);
    Written_.push_back(reach);
  }
  return Written_;
}
