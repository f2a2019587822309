// Paints the window icon with the same painter the installed icons come from, so the task bar
// shows the same ship as the application menu.
#include "app/window_icon.h"

#include <algorithm>
#include <cmath>

#include "tools/atlas/icon.h"

namespace {
uint32_t ToByte(float v) {
  return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::vector<uint32_t> PaintWindowIcon(int size) {
  const Canvas canvas = PaintIcon(size);
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float a = std::min(canvas.Coverage(x, y), 1.0f);
      const Colour c = a > 0.0f ? canvas.Premultiplied(x, y) * (1.0f / a) : Colour{};
      pixels.push_back(ToByte(a) << 24 | ToByte(c.R) << 16 | ToByte(c.G) << 8 | ToByte(c.B));
    }
  }
  return pixels;
}
