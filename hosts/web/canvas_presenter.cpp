// The picture onto the page's canvas, the changed areas only.
#include "hosts/web/canvas_presenter.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

namespace {
// The canvas's size in its own pixels, width in the high 16 bits.
EM_JS(int, CanvasPixels, (const char* canvas), {
  const page = Module.svCanvas || (Module.svCanvas = {});
  if (!page.context) {
    page.element = document.querySelector(UTF8ToString(canvas));
    page.context = page.element.getContext("2d", {alpha : false});
  }
  return (page.element.width << 16) | page.element.height;
});

// Puts the areas (x, y, width, height each, count of them) of the picture at rgba, width x
// height canvas pixels, on the canvas. The image is a view of the program's memory, made again
// when that memory has grown or the size changed.
EM_JS(void, PutAreas, (const uint8_t* rgba, int width, int height, const int* areas, int count), {
  const page = Module.svCanvas;
  if (!page.image || page.image.width != width || page.image.height != height ||
      page.image.data.buffer != HEAPU8.buffer || page.at != rgba) {
    page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                               width, height);
    page.at = rgba;
  }
  for (let i = 0; i < count; ++i) {
    const at = (areas >> 2) + 4 * i;
    page.context.putImageData(page.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                              HEAP32[at + 3]);
  }
  if (Module.svShown) Module.svShown();
});

// The test's look at the picture itself, in the canvas's byte order, whatever the canvas's size.
EM_JS(void, KeepPictureForTests, (const uint8_t* rgba, int width, int height), {
  Module.svPicture = function() {
    return {width : width, height : height, data : HEAPU8.slice(rgba, rgba + width * height * 4)};
  };
});
// Four pixels at a time where the program has WebAssembly's vectors: R and B swapped, opaque.
void ToCanvasOrder(const uint32_t* from, uint32_t* to, int count) {
  int i = 0;
#ifdef __wasm_simd128__
  const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const v128_t p = wasm_v128_load(from + i);
    const v128_t swapped =
        wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    wasm_v128_store(to + i, wasm_v128_or(swapped, opaque));
  }
#endif
  for (; i < count; ++i) to[i] = CanvasPixel(from[i]);
}
}  // namespace

void CanvasPresenter::Present(const uint32_t* pixels, int width, int height) {
  if (!pixels) {
    // Black, the size of the last picture (or of the canvas before any).
    if (Width_ == 0) {
      Width_ = 800;
      Height_ = 600;
    }
    width = Width_;
    height = Height_;
    Black_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    pixels = Black_.data();
  }
  if (width != Width_ || height != Height_ || Rgba_.empty()) {
    Width_ = width;
    Height_ = height;
    Rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    Changes_.Forget();
    CanvasWidth_ = CanvasHeight_ = 0;  // planned again at the flush
  }
  // Only the tiles that changed are turned into the canvas's byte order.
  for (const PictureRect& area : Changes_.Compare(pixels, width, height)) {
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
      const size_t row =
          static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(area.X);
      ToCanvasOrder(pixels + row, Rgba_.data() + row, area.Width);
    }
    if (!Whole_) Dirty_.push_back(area);
  }
  // Many presents between two flushes (a fast replay): the whole picture goes out.
  if (Dirty_.size() > static_cast<size_t>(PictureChanges::kMostAreas)) {
    Whole_ = true;
    Dirty_.clear();
  }
  Fresh_ = true;
}

void CanvasPresenter::Flush() {
  if (Width_ == 0) return;
  const int size = CanvasPixels(Canvas_);
  const int canvasWidth = (size >> 16) & 0xFFFF, canvasHeight = size & 0xFFFF;
  if (canvasWidth != CanvasWidth_ || canvasHeight != CanvasHeight_) {
    // A canvas given another size is cleared: all of it goes out.
    CanvasWidth_ = canvasWidth;
    CanvasHeight_ = canvasHeight;
    if (canvasWidth != Width_ || canvasHeight != Height_) {
      Scaler_.Plan(Width_, Height_, canvasWidth, canvasHeight);
      Scaled_.assign(static_cast<size_t>(canvasWidth) * static_cast<size_t>(canvasHeight), 0);
    }
    Whole_ = true;
    Fresh_ = true;
  }
  if (!Fresh_) return;
  if (Whole_) Dirty_.assign(1, PictureRect{0, 0, Width_, Height_});
  if (CanvasWidth_ == Width_ && CanvasHeight_ == Height_) {
    Send(Dirty_);
  } else {
    // Each changed area scaled alone, with the mixed pixels on its border that take it in.
    Reached_.clear();
    for (const PictureRect& area : Dirty_) {
      const PictureRect reach = Scaler_.Reach(area);
      if (reach.Width <= 0 || reach.Height <= 0) continue;
      Scaler_.ScaleArea(Rgba_.data(), Width_, Scaled_.data(), CanvasWidth_, reach);
      Reached_.push_back(reach);
    }
    Send(Reached_);
  }
  Dirty_.clear();
  Whole_ = false;
  Fresh_ = false;
  KeepPictureForTests(reinterpret_cast<const uint8_t*>(Rgba_.data()), Width_, Height_);
}

void CanvasPresenter::Send(const std::vector<PictureRect>& areas) {
  const bool scaled = CanvasWidth_ != Width_ || CanvasHeight_ != Height_;
  const uint32_t* shown = scaled ? Scaled_.data() : Rgba_.data();
  PutAreas(reinterpret_cast<const uint8_t*>(shown), CanvasWidth_, CanvasHeight_,
           reinterpret_cast<const int*>(areas.data()), static_cast<int>(areas.size()));
}
