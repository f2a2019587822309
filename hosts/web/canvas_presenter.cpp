// The picture onto the page's canvas.
#include "hosts/web/canvas_presenter.h"

#include <emscripten/emscripten.h>

namespace {
// The canvas's context and an image the size of the picture, kept on the module.
EM_JS(void, PutOnCanvas, (const char* canvas, const uint8_t* rgba, int width, int height), {
  const page = Module.svCanvas || (Module.svCanvas = {});
  if (!page.context) {
    page.element = document.querySelector(UTF8ToString(canvas));
    page.context = page.element.getContext("2d", {alpha : false});
  }
  if (!page.image || page.image.width != width || page.image.height != height) {
    page.image = page.context.createImageData(width, height);
  }
  page.image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
  page.context.putImageData(page.image, 0, 0);
  if (Module.svShown) Module.svShown();
});

}  // namespace

void CanvasPresenter::Present(const uint32_t* pixels, int width, int height) {
  if (!pixels) {
    // Black, the size of the last picture (or of the canvas before any).
    if (Width_ == 0) {
      Width_ = 800;
      Height_ = 600;
    }
    Rgba_.assign(static_cast<size_t>(Width_) * static_cast<size_t>(Height_) * 4, 0);
    for (size_t i = 3; i < Rgba_.size(); i += 4) Rgba_[i] = 0xFF;
    Fresh_ = true;
    return;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  Rgba_.resize(count * 4);
  // 0xAARRGGBB becomes the bytes R, G, B, A, opaque.
  uint8_t* out = Rgba_.data();
  for (size_t i = 0; i < count; ++i, out += 4) {
    const uint32_t p = pixels[i];
    out[0] = static_cast<uint8_t>(p >> 16);
    out[1] = static_cast<uint8_t>(p >> 8);
    out[2] = static_cast<uint8_t>(p);
    out[3] = 0xFF;
  }
  Width_ = width;
  Height_ = height;
  Fresh_ = true;
}

void CanvasPresenter::Flush() {
  if (!Fresh_) return;
  Fresh_ = false;
  PutOnCanvas(Canvas_, Rgba_.data(), Width_, Height_);
}
