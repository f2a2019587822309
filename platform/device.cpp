// The software pipeline (stub until written).
#include "platform/device.h"

// Fills the back buffer with zeros at creation and afterwards only in Clear; transforms and draws
// leave its pixels untouched.
Device::Device() : BackBuffer_(size_t(BackBufferWidth) * BackBufferHeight, 0) {}
void Device::SetTransform(TransformState, const Matrix&) {}
// The stage is ignored: a call for any stage replaces the one pointer kept.
void Device::SetTexture(int, const Texture* texture) { Texture_ = texture; }
void Device::SetAlphaBlend(bool enabled) { AlphaBlend_ = enabled; }
void Device::Clear(uint32_t colour) {
  for (auto& p : BackBuffer_) p = colour;
}
void Device::BeginScene() {}
void Device::EndScene() {}
void Device::DrawPrimitiveUP(PrimitiveType, int, const Vertex*, int) {}
