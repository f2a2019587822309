// Walks the band along each block's border, inside and outside, looking for painted texels.
#include "tools/atlas/margin_check.h"

#include <algorithm>

namespace {

// The band is 2 * margin texels thick and its bounds are half-open. For a block from 64 to 128 and
// margin 2, it covers columns 62 to 65 and 126 to 129.
bool InBand(int x, int y, const Frame& frame, int margin) {
  const int left = frame.Left;
  const int top = frame.Top;
  const int right = frame.Left + frame.Width;
  const int bottom = frame.Top + frame.Height;
  const bool nearInside =
      x >= left - margin && x < right + margin && y >= top - margin && y < bottom + margin;
  const bool deepInside =
      x >= left + margin && x < right - margin && y >= top + margin && y < bottom - margin;
  return nearInside && !deepInside;
}

}  // namespace

std::vector<std::string> FindMarginFaults(const Canvas& canvas, const std::vector<Frame>& frames,
                                          int margin) {
  std::vector<std::string> faults;
  for (const Frame& frame : frames) {
    // Clamping keeps Finished within the canvas for blocks at its edge, where the outer part of
    // the band is missing.
    const int x0 = std::max(frame.Left - margin, 0);
    const int y0 = std::max(frame.Top - margin, 0);
    const int x1 = std::min(frame.Left + frame.Width + margin, canvas.Width());
    const int y1 = std::min(frame.Top + frame.Height + margin, canvas.Height());
    int painted = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Anything other than KeyGreen counts as paint. Where two listed blocks touch, paint near
        // their shared border is counted against both.
        if (InBand(x, y, frame, margin) && canvas.Finished(x, y) != KeyGreen) ++painted;
      }
    }
    if (painted > 0) {
      faults.push_back("block at (" + std::to_string(frame.Left) + ", " +
                       std::to_string(frame.Top) + ") paints " + std::to_string(painted) +
                       " texels in its clear margin");
    }
  }
  return faults;
}
