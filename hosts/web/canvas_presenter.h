// CanvasPresenter: the page's presenter. Each picture is turned into the canvas's byte order
// (R, G, B, A, opaque) and kept; Flush puts the latest on the canvas once the animation frame's
// work is done, so a fast replay that makes many frames in one animation frame draws only the
// last. The canvas is the picture's size; the page's style scales it into the largest 4:3 box,
// with black around.
#pragma once

#include <cstdint>
#include <vector>

#include "services/presenter.h"

class CanvasPresenter : public Presenter {
 public:
  // canvas is the CSS selector of the page's canvas; it must outlive the presenter.
  explicit CanvasPresenter(const char* canvas) : Canvas_(canvas) {}

  void Present(const uint32_t* pixels, int width, int height) override;
  // Puts the last picture presented on the canvas, if a new one came since.
  void Flush();

 private:
  const char* Canvas_;
  std::vector<uint8_t> Rgba_;
  int Width_ = 0;
  int Height_ = 0;
  bool Fresh_ = false;
};
