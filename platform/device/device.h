// Device: our own small fixed-function pipeline, in plain C++. It transforms textured quads by
// world x view x projection, maps them onto the 800 x 600 back buffer, culls counter-clockwise
// triangles and fills triangle fans with bilinear filtering and optional alpha blending.
// There is no depth buffer: later draws cover earlier ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/device/matrix.h"
#include "platform/device/vertex.h"

// A texture sheet: 32-bit ARGB texels, row by row from the top.
struct Texture {
  Texture() = default;
  Texture(int width, int height, std::vector<uint32_t> texels)
      : Width(width), Height(height), Texels(std::move(texels)) {}

  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Texels;
  // A bit for each texel whose alpha is not 0, row by row, 64 texels to a word, so a blended
  // draw passes over a sprite's transparent margins without reading them. Made by
  // MarkVisibleTexels once the texels are final; left empty, nothing is passed over.
  std::vector<uint64_t> Visible;
};

// Fills texture.Visible from its texels; call again whenever the texels change.
void MarkVisibleTexels(Texture& texture);

// The texture sheets a sprite may name by its sheet number.
using TextureTable = std::array<const Texture*, 3>;

enum class TransformState { World, View, Projection };
enum class PrimitiveType { TriangleFan };

class Device {
 public:
  static constexpr int BackBufferWidth = 800;
  static constexpr int BackBufferHeight = 600;

  Device();

  void SetTransform(TransformState state, const Matrix& matrix);
  void SetTexture(int stage, const Texture* texture);  // nullptr: untextured, colour from vertices
  void SetAlphaBlend(bool enabled);                    // on at creation
  void Clear(uint32_t colour);
  void BeginScene();
  void EndScene();
  // Draws primitiveCount triangles of a fan: (0,1,2), (0,2,3), ... stride is sizeof(Vertex).
  void DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const Vertex* vertices, int stride);

  // The back buffer, 800 x 600 pixels of 0xAARRGGBB, row by row from the top.
  uint32_t* BackBuffer() { return BackBuffer_.data(); }
  const uint32_t* BackBuffer() const { return BackBuffer_.data(); }
  uint32_t Pixel(int x, int y) const {
    return BackBuffer_[size_t(y) * BackBufferWidth + size_t(x)];
  }

 private:
  // world x view x projection, rebuilt at the next draw after any transform changes.
  const Matrix& Combined();

  std::vector<uint32_t> BackBuffer_;
  Matrix World_, View_, Projection_;
  Matrix Combined_;
  bool CombinedStale_ = true;
  const Texture* Texture_ = nullptr;
  bool AlphaBlend_ = true;
};
