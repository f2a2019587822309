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
    Picture_.assign(static_cast<size_t>(Width_) * static_cast<size_t>(Height_), 0);
  } else {
    Picture_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    Width_ = width;
    Height_ = height;
  }
  Fresh_ = true;
}

void CanvasPresenter::Flush() {
  if (!Fresh_) return;
  Fresh_ = false;
  Rgba_.resize(Picture_.size());
  for (size_t i = 0; i < Picture_.size(); ++i) Rgba_[i] = CanvasPixel(Picture_[i]);
  PutOnCanvas(Canvas_, reinterpret_cast<const uint8_t*>(Rgba_.data()), Width_, Height_);
}
