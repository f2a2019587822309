// The scaler: per-axis taps planned once per size, rows scaled across once per source row, and
// destination rows either copied (replication) or mixed from two scaled rows.
#include "platform/scale/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {
constexpr uint32_t kWeightOne = 256;

// a and b mixed channel by channel, b weighing weight/256. Weight 0 gives a exactly.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = kWeightOne - weight;
  const uint32_t redBlue = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8;
  const uint32_t alphaGreen = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight;
  return (redBlue & 0x00FF00FFu) | (alphaGreen & 0xFF00FF00u);
}
// Two whole rows mixed, channel by channel as bytes: the compiler turns this into vector code.
void MixRows(const uint32_t* upper, const uint32_t* lower, uint32_t weight, uint32_t* out,
             int width) {
  const auto* a = reinterpret_cast<const uint8_t*>(upper);
  const auto* b = reinterpret_cast<const uint8_t*>(lower);
  auto* o = reinterpret_cast<uint8_t*>(out);
  const auto w = static_cast<uint16_t>(weight);
  const auto keep = static_cast<uint16_t>(kWeightOne - weight);
  const int bytes = width * 4;
  for (int i = 0; i < bytes; ++i) {
    o[i] = static_cast<uint8_t>((a[i] * keep + b[i] * w) >> 8);
  }
}
}  // namespace

PictureRect FitPicture(int width, int height, int screenWidth, int screenHeight) {
  const double scale = std::fmin(static_cast<double>(screenWidth) / width,
                                 static_cast<double>(screenHeight) / height);
  const int w = static_cast<int>(std::lround(width * scale));
  const int h = static_cast<int>(std::lround(height * scale));
  return PictureRect{(screenWidth - w) / 2, (screenHeight - h) / 2, w, h};
}

ScaleTaps PlanTaps(int sourceSize, int destinationSize) {
  ScaleTaps taps;
  const auto count = static_cast<size_t>(std::max(destinationSize, 0));
  taps.First.resize(count);
  taps.Next.resize(count);
  taps.Weight.resize(count);
  const int64_t s = sourceSize;
  const int64_t d = destinationSize;
  for (int64_t i = 0; i < d; ++i) {
    int64_t first = 0;
    int64_t weight = 0;
    if (d >= s) {
      // Enlarging: destination pixel i covers [i, i + 1) * s / d of the source. It mixes in the
      // next source pixel only by the share of it that it covers.
      first = i * s / d;
      const int64_t border = (first + 1) * d;
      const int64_t end = (i + 1) * s;
      if (end > border) weight = ((end - border) * kWeightOne * 2 + s) / (2 * s);
    } else {
      // Shrinking (a window smaller than the picture): the two source pixels nearest the
      // destination pixel's centre, (i + 0.5) * s / d - 0.5, weighed by distance.
      const int64_t centre = (2 * i + 1) * s - d;  // in units of 1 / (2d) source pixels
      first = centre / (2 * d);
      weight = ((centre % (2 * d)) * kWeightOne * 2 + 2 * d) / (4 * d);
    }
    const auto at = static_cast<size_t>(i);
    taps.First[at] = static_cast<int>(first);
    taps.Next[at] = static_cast<int>(std::min(first + 1, s - 1));
    taps.Weight[at] = static_cast<uint32_t>(weight);
  }
  return taps;
}

PictureScaler::Readers PictureScaler::ReadersOf(const ScaleTaps& taps, int sourceSize) {
  Readers readers;
  const auto size = static_cast<size_t>(std::max(sourceSize, 0));
  readers.First.assign(size, 0);
  readers.End.assign(size, 0);
  for (size_t d = 0; d < taps.First.size(); ++d) {
    const int destination = static_cast<int>(d);
    // A weight of 0 takes the first pixel alone: the next one is not read.
    const int last = taps.Weight[d] == 0 ? taps.First[d] : taps.Next[d];
    for (int i = taps.First[d]; i <= last; ++i) {
      const auto at = static_cast<size_t>(i);
      if (readers.End[at] == 0) readers.First[at] = destination;
      readers.End[at] = destination + 1;
    }
  }
  return readers;
}

void PictureScaler::Reach(const Readers& readers, int from, int to, int& first, int& end) {
  const int size = static_cast<int>(readers.First.size());
  from = std::max(from, 0);
  to = std::min(to, size);
  first = end = 0;
  // The readers of successive source pixels follow each other: the first pixel read gives the
  // start, the last one read the end.
  for (int i = from; i < to; ++i) {
    const auto at = static_cast<size_t>(i);
    if (readers.End[at] == 0) continue;
    if (end == 0) first = readers.First[at];
    end = readers.End[at];
  }
}

PictureRect PictureScaler::Reach(const PictureRect& sourceArea) const {
  int left = 0, right = 0, top = 0, bottom = 0;
  Reach(ColumnReaders_, sourceArea.X, sourceArea.X + sourceArea.Width, left, right);
  Reach(RowReaders_, sourceArea.Y, sourceArea.Y + sourceArea.Height, top, bottom);
  if (right <= left || bottom <= top) return PictureRect{};
  return PictureRect{left, top, right - left, bottom - top};
}

void PictureScaler::Plan(int sourceWidth, int sourceHeight, int width, int height) {
  Columns_ = PlanTaps(sourceWidth, width);
  Rows_ = PlanTaps(sourceHeight, height);
  ColumnReaders_ = ReadersOf(Columns_, sourceWidth);
  RowReaders_ = ReadersOf(Rows_, sourceHeight);
  for (auto& kept : Kept_) kept.assign(static_cast<size_t>(std::max(width, 0)), 0u);
  KeptRow_[0] = KeptRow_[1] = -1;
}

int PictureScaler::ScaledRow(const uint32_t* source, int sourcePitch, int row, int keep) {
  for (int k = 0; k < 2; ++k) {
    if (KeptRow_[k] == row) return k;
  }
  // Rows are asked for from the top down: the row with the lower number is the one done with.
  int slot = KeptRow_[0] <= KeptRow_[1] ? 0 : 1;
  if (slot == keep) slot ^= 1;
  KeptRow_[slot] = row;
  uint32_t* out = Kept_[slot].data();
  const uint32_t* in = source + static_cast<ptrdiff_t>(row) * sourcePitch;
  const int* first = Columns_.First.data();
  const int* next = Columns_.Next.data();
  const uint32_t* weight = Columns_.Weight.data();
  for (int x = Left_; x < Right_; ++x) {
    // Most screen pixels lie inside one source pixel: a plain copy.
    out[x] = weight[x] == 0 ? in[first[x]] : Mix(in[first[x]], in[next[x]], weight[x]);
  }
  return slot;
}

void PictureScaler::Scale(const uint32_t* source, int sourcePitch, uint32_t* destination,
                          int destinationPitch) {
  ScaleArea(source, sourcePitch, destination, destinationPitch,
            PictureRect{0, 0, Width(), Height()});
}

void PictureScaler::ScaleArea(const uint32_t* source, int sourcePitch, uint32_t* destination,
                              int destinationPitch, const PictureRect& area) {
  // The kept rows belong to the last picture, or to other columns.
  KeptRow_[0] = KeptRow_[1] = -1;
  Left_ = std::max(area.X, 0);
  Right_ = std::min(area.X + area.Width, Width());
  const int top = std::max(area.Y, 0);
  const int bottom = std::min(area.Y + area.Height, Height());
  if (Right_ <= Left_) return;
  const int width = Right_ - Left_;
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
  for (int y = top; y < bottom; ++y) {
    const auto at = static_cast<size_t>(y);
    uint32_t* out = destination + static_cast<ptrdiff_t>(y) * destinationPitch + Left_;
    const uint32_t weight = Rows_.Weight[at];
    const int upperSlot = ScaledRow(source, sourcePitch, Rows_.First[at], -1);
    const uint32_t* upper = Kept_[upperSlot].data() + Left_;
    if (weight == 0) {
      std::memcpy(out, upper, rowBytes);
      continue;
    }
    const uint32_t* lower =
        Kept_[ScaledRow(source, sourcePitch, Rows_.Next[at], upperSlot)].data() + Left_;
    MixRows(upper, lower, weight, out, width);
  }
}
