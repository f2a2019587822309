// Exact Euclidean distance transform (lower envelope of parabolas, one row or column at a time),
// run once towards the ink and once towards the background.
#include "tools/atlas/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stands in for infinity but stays finite: subtracting two infinities in the crossing below would
// give NaN. Squared distances within a grid vanish beside it.
constexpr double kFar = 1e20;

// Squared distance to the nearest zero of f along one line of n values.
void Transform1D(const std::vector<double>& f, std::vector<double>& out, size_t n,
                 std::vector<size_t>& hull, std::vector<double>& bounds) {
  // hull[0..k] holds the parabolas that are lowest somewhere, from left to right, and hull[i]
  // rules from bounds[i] to bounds[i + 1]. That is why bounds needs n + 1 places, and n must be at
  // least 1.
  size_t k = 0;
  hull[0] = 0;
  bounds[0] = -std::numeric_limits<double>::infinity();
  bounds[1] = std::numeric_limits<double>::infinity();
  const auto crossing = [&](size_t q, size_t v) {
    const auto dq = static_cast<double>(q);
    const auto dv = static_cast<double>(v);
    // Solves (x - q)² + f[q] = (x - v)² + f[v] for x. With f zero at 0 and 2 this gives 4 / 4 = 1,
    // halfway. Since q is always the later position, the divisor is positive.
    return ((f[q] + dq * dq) - (f[v] + dv * dv)) / (2.0 * dq - 2.0 * dv);
  };
  for (size_t q = 1; q < n; ++q) {
    double s = crossing(q, hull[k]);
    // A crossing at or before the start of the last parabola's stretch means that the new one
    // hides it entirely, so it is dropped. The first bound is minus infinity, which stops the loop
    // before k falls below 0.
    while (s <= bounds[k]) {
      --k;
      s = crossing(q, hull[k]);
    }
    ++k;
    hull[k] = q;
    bounds[k] = s;
    bounds[k + 1] = std::numeric_limits<double>::infinity();
  }
  // The second pass reads the envelope. Both q and the bounds increase, so k only moves forward
  // and the whole line takes linear time.
  k = 0;
  for (size_t q = 0; q < n; ++q) {
    while (bounds[k + 1] < static_cast<double>(q)) ++k;
    const auto d = static_cast<double>(q) - static_cast<double>(hull[k]);
    out[q] = d * d + f[hull[k]];
  }
}

// Distance from every texel to the nearest texel where `target` holds.
std::vector<float> DistanceTo(size_t width, size_t height, const std::vector<bool>& target) {
  std::vector<double> grid(target.size());
  for (size_t i = 0; i < target.size(); ++i) grid[i] = target[i] ? 0.0 : kFar;
  // One set of scratch buffers serves columns and rows alike, so it must fit the longer side.
  const size_t longest = std::max(width, height);
  std::vector<double> line(longest), out(longest);
  std::vector<size_t> hull(longest);
  std::vector<double> bounds(longest + 1);
  // Columns first, then rows over their results, which works because squared distances add. For a
  // lone target 3 across and 4 down, the column pass leaves 16 and the row pass makes 9 + 16 = 25,
  // a distance of 5. The root must wait until both passes are done.
  for (size_t x = 0; x < width; ++x) {
    for (size_t y = 0; y < height; ++y) line[y] = grid[y * width + x];
    Transform1D(line, out, height, hull, bounds);
    for (size_t y = 0; y < height; ++y) grid[y * width + x] = out[y];
  }
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) line[x] = grid[y * width + x];
    Transform1D(line, out, width, hull, bounds);
    for (size_t x = 0; x < width; ++x) grid[y * width + x] = out[x];
  }
  std::vector<float> distances(grid.size());
  for (size_t i = 0; i < grid.size(); ++i) distances[i] = static_cast<float>(std::sqrt(grid[i]));
  return distances;
}

}  // namespace

DistanceField::DistanceField(int width, int height, const std::vector<float>& coverage)
    : Width_(width), Height_(height), Distances_(coverage.size()) {
  std::vector<bool> inside(coverage.size());
  // The bounds start inside out so that the first inside texel sets them. With no ink at all they
  // stay so, the minimum at the far corner and the maximum at zero.
  InkMin_ = {static_cast<float>(width), static_cast<float>(height)};
  InkMax_ = {0.0f, 0.0f};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto i = static_cast<size_t>(y * width + x);
      inside[i] = coverage[i] >= 0.5f;
      if (!inside[i]) continue;
      InkMin_ = {std::min(InkMin_.X, static_cast<float>(x)),
                 std::min(InkMin_.Y, static_cast<float>(y))};
      // A texel covers x to x + 1, so a single one in column 5 gives bounds 5 to 6.
      InkMax_ = {std::max(InkMax_.X, static_cast<float>(x + 1)),
                 std::max(InkMax_.Y, static_cast<float>(y + 1))};
    }
  }
  std::vector<bool> outside(inside.size());
  for (size_t i = 0; i < inside.size(); ++i) outside[i] = !inside[i];
  const auto w = static_cast<size_t>(width);
  const auto h = static_cast<size_t>(height);
  // Each field is zero on its own side, so both are needed: a texel takes its distance from the
  // field of the opposite side.
  const std::vector<float> toInk = DistanceTo(w, h, inside);
  const std::vector<float> toBackground = DistanceTo(w, h, outside);
  for (size_t i = 0; i < coverage.size(); ++i) {
    // The edge runs half a texel beyond the last inside texel; right at the edge the glyph's own
    // smoothed coverage says more precisely where.
    const bool atEdge = inside[i] ? toBackground[i] <= 1.0f : toInk[i] <= 1.0f;
    if (atEdge) {
      // Negative is inside: full coverage gives -0.5, one half gives 0 and none gives 0.5. The
      // ends equal what the formulas below give at distance 1, so the two agree where they meet.
      Distances_[i] = 0.5f - coverage[i];
    } else {
      Distances_[i] = inside[i] ? 0.5f - toBackground[i] : toInk[i] - 0.5f;
    }
  }
}

float DistanceField::At(Vec2 texel) const {
  // Values sit at texel centres, so position 0.5 must read index 0.
  const float x = texel.X - 0.5f;
  const float y = texel.Y - 0.5f;
  const float cx = std::clamp(x, 0.0f, static_cast<float>(Width_ - 1));
  const float cy = std::clamp(y, 0.0f, static_cast<float>(Height_ - 1));
  // Stopping one short of the last column keeps x0 + 1 in the grid: at width 8 the last centre
  // gives x0 = 6 and tx = 1. The grid must therefore be at least two texels each way.
  const int x0 = std::min(static_cast<int>(cx), Width_ - 2);
  const int y0 = std::min(static_cast<int>(cy), Height_ - 2);
  const float tx = cx - static_cast<float>(x0);
  const float ty = cy - static_cast<float>(y0);
  const float top = Lerp(Texel(x0, y0), Texel(x0 + 1, y0), tx);
  const float bottom = Lerp(Texel(x0, y0 + 1), Texel(x0 + 1, y0 + 1), tx);
  // The added length is zero within the grid. Beyond it, a point 3 texels left of the first centre
  // reads the border value plus 3.
  return Lerp(top, bottom, ty) + Length({x - cx, y - cy});
}
