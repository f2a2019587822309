// The device's state (transforms, texture, blending), clearing, and the vertex stage of every
// draw: transform, divide by w, viewport, and the choice between the rectangle fast path and
// the general triangle path.
#include "platform/device/device.h"

#include <algorithm>
#include <cstring>

#include "platform/device/device_raster.h"

namespace {
using device_raster::ClipVertex;
using device_raster::ScreenRect;

constexpr float kHalfWidth = Device::BackBufferWidth / 2.0f;
constexpr float kHalfHeight = Device::BackBufferHeight / 2.0f;

ClipVertex ToClip(const Vertex& v, const Matrix& m) {
  ClipVertex c;
  c.X = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
  c.Y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
  c.Z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
  c.W = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  c.U = v.tu;
  c.V = v.tv;
  c.A = static_cast<float>(v.color >> 24);
  c.R = static_cast<float>((v.color >> 16) & 0xFF);
  c.G = static_cast<float>((v.color >> 8) & 0xFF);
  c.B = static_cast<float>(v.color & 0xFF);
  return c;
}

// The vertices are read through their stride, so the caller's buffer needs no alignment.
Vertex VertexAt(const Vertex* vertices, int stride, int i) {
  Vertex v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(vertices) + ptrdiff_t{stride} * i,
              sizeof(Vertex));
  return v;
}

float ScreenX(const ClipVertex& c) {
  return (c.X / c.W + 1) * kHalfWidth;
}
float ScreenY(const ClipVertex& c) {
  return (1 - c.Y / c.W) * kHalfHeight;
}

enum class QuadShape { Rectangle, Nothing, General };

// A fan of four vertices that lands on screen as an axis-aligned rectangle, all at one depth,
// with u following x and v following y and one colour: what every sprite and bar of the game
// is. Such a quad is either filled as a rectangle, or shows nothing (no area, mirrored so that
// it runs counter-clockwise, entirely behind the near plane).
QuadShape ClassifyQuad(const Vertex (&v)[4], const ClipVertex (&c)[4], ScreenRect& rect) {
  const float w = c[0].W;
  if (c[1].W != w || c[2].W != w || c[3].W != w) return QuadShape::General;
  if (v[1].color != v[0].color || v[2].color != v[0].color || v[3].color != v[0].color) {
    return QuadShape::General;
  }
  if (v[3].tu != v[0].tu || v[2].tu != v[1].tu || v[1].tv != v[0].tv || v[3].tv != v[2].tv) {
    return QuadShape::General;
  }
  const bool inFront = c[0].Z >= 0 && c[1].Z >= 0 && c[2].Z >= 0 && c[3].Z >= 0 && w > 0;
  const bool behind = c[0].Z < 0 && c[1].Z < 0 && c[2].Z < 0 && c[3].Z < 0;
  if (behind) return QuadShape::Nothing;
  if (!inFront) return QuadShape::General;

  float x0 = ScreenX(c[0]), x1 = ScreenX(c[1]);
  float y0 = ScreenY(c[0]), y1 = ScreenY(c[3]);
  if (ScreenX(c[3]) != x0 || ScreenX(c[2]) != x1 || ScreenY(c[1]) != y0 || ScreenY(c[2]) != y1) {
    return QuadShape::General;
  }
  float u0 = v[0].tu, u1 = v[1].tu, v0 = v[0].tv, v1 = v[3].tv;
  const float dx = x1 - x0, dy = y1 - y0;
  // Both triangles of the fan have the signed area dx * dy: negative runs counter-clockwise.
  if (!(dx * dy > 0)) return QuadShape::Nothing;
  // A quad turned half round is still clockwise; bring its corners into order.
  if (dx < 0) {
    std::swap(x0, x1);
    std::swap(u0, u1);
    std::swap(y0, y1);
    std::swap(v0, v1);
  }
  rect = {x0, y0, x1, y1, u0, v0, u1, v1, v[0].color};
  return QuadShape::Rectangle;
}
}  // namespace

Device::Device() : BackBuffer_(size_t(BackBufferWidth) * BackBufferHeight, 0) {
  World_ = View_ = Projection_ = MatrixIdentity();
}

void Device::SetTransform(TransformState state, const Matrix& matrix) {
  switch (state) {
    case TransformState::World:
      World_ = matrix;
      break;
    case TransformState::View:
      View_ = matrix;
      break;
    case TransformState::Projection:
      Projection_ = matrix;
      break;
  }
  CombinedStale_ = true;
}

const Matrix& Device::Combined() {
  if (CombinedStale_) {
    Combined_ = MatrixMultiply(MatrixMultiply(World_, View_), Projection_);
    CombinedStale_ = false;
  }
  return Combined_;
}

// Only stage 0 takes part in drawing; the game binds nothing elsewhere.
void Device::SetTexture(int stage, const Texture* texture) {
  if (stage == 0) Texture_ = texture;
}

void Device::SetAlphaBlend(bool enabled) {
  AlphaBlend_ = enabled;
}

void MarkVisibleTexels(Texture& texture) {
  const size_t words = (static_cast<size_t>(texture.Width) + 63) / 64;
  texture.Visible.assign(words * static_cast<size_t>(texture.Height), 0);
  for (size_t y = 0; y < static_cast<size_t>(texture.Height); ++y) {
    const uint32_t* row = texture.Texels.data() + y * static_cast<size_t>(texture.Width);
    uint64_t* marks = texture.Visible.data() + y * words;
    // A word of marks at a time, without a branch: about half the texels are clear, in no
    // order a branch could learn.
    for (size_t word = 0; word < words; ++word) {
      const size_t first = word * 64;
      const size_t count = std::min<size_t>(64, static_cast<size_t>(texture.Width) - first);
      uint64_t bits = 0;
      for (size_t i = 0; i < count; ++i) {
        bits |= static_cast<uint64_t>((row[first + i] >> 24) != 0) << i;
      }
      marks[word] = bits;
    }
  }
}

void Device::Clear(uint32_t colour) {
  std::fill(BackBuffer_.begin(), BackBuffer_.end(), colour);
}

void Device::BeginScene() {}
void Device::EndScene() {}

void Device::DrawPrimitiveUP(PrimitiveType, int primitiveCount, const Vertex* vertices,
                             int stride) {
  if (primitiveCount <= 0 || vertices == nullptr) return;
  // A texture without texels draws as if none were bound.
  const Texture* texture =
      Texture_ && Texture_->Width > 0 && Texture_->Height > 0 ? Texture_ : nullptr;
  const Matrix& m = Combined();

  if (primitiveCount == 2) {
    // Each vertex read straight into its place: no zeroed array first, and no copy whose loads
    // would wait on the stores just made.
    const Vertex v[4] = {VertexAt(vertices, stride, 0), VertexAt(vertices, stride, 1),
                         VertexAt(vertices, stride, 2), VertexAt(vertices, stride, 3)};
    ClipVertex c[4];
    for (int i = 0; i < 4; ++i) c[i] = ToClip(v[i], m);
    ScreenRect rect;
    switch (ClassifyQuad(v, c, rect)) {
      case QuadShape::Rectangle:
        device_raster::FillRect(BackBuffer_.data(), rect, texture, AlphaBlend_);
        return;
      case QuadShape::Nothing:
        return;
      case QuadShape::General:
        device_raster::DrawTriangle(BackBuffer_.data(), c[0], c[1], c[2], texture, AlphaBlend_);
        device_raster::DrawTriangle(BackBuffer_.data(), c[0], c[2], c[3], texture, AlphaBlend_);
        return;
    }
  }

  const ClipVertex first = ToClip(VertexAt(vertices, stride, 0), m);
  ClipVertex previous = ToClip(VertexAt(vertices, stride, 1), m);
  for (int i = 0; i < primitiveCount; ++i) {
    const ClipVertex next = ToClip(VertexAt(vertices, stride, i + 2), m);
    device_raster::DrawTriangle(BackBuffer_.data(), first, previous, next, texture, AlphaBlend_);
    previous = next;
  }
}
