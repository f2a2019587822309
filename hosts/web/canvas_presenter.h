// CanvasPresenter: the page's presenter. Each picture is kept; Flush turns the latest into the
// canvas's byte order (R, G, B, A, opaque) and puts it on the canvas once the animation frame's
// work is done, so a fast replay that makes many frames in one animation frame draws only the
// last. The canvas is the picture's size; the page's style scales it into the largest 4:3 box,
// with black around.
#pragma once

#include <cstdint>
#include <vector>

#include "services/presenter.h"

// A picture's pixel 0xAARRGGBB as the canvas takes it: the bytes R, G, B, A, opaque, which is
// the little-endian word 0xFFBBGGRR.
constexpr uint32_t CanvasPixel(uint32_t p) {
  return 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

class CanvasPresenter : public Presenter {
 public:
  // canvas is the CSS selector of the page's canvas; it must outlive the presenter.
  explicit CanvasPresenter(const char* canvas) : Canvas_(canvas) {}

  void Present(const uint32_t* pixels, int width, int height) override;
  // Puts the last picture presented on the canvas, if a new one came since.
  void Flush();

 private:
  const char* Canvas_;
  std::vector<uint32_t> Picture_;
  std::vector<uint32_t> Rgba_;  // the same in the canvas's byte order
  int Width_ = 0;
  int Height_ = 0;
  bool Fresh_ = false;
};
