// The picture onto the page's canvas, the changed areas only.
#include "hosts/web/canvas_presenter.h"

#include <emscripten/emscripten.h>

#include <algorithm>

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
  if (Width_ == 0) return;
  const int size = CanvasPixels(Canvas_);
  const int canvasWidth = (size >> 16) & 0xFFFF, canvasHeight = size & 0xFFFF;
  const bool resized = canvasWidth != CanvasWidth_ || canvasHeight != CanvasHeight_;
  if (!Fresh_ && !resized) return;
  Fresh_ = false;
  const size_t pixels = Picture_.size();
  if (Rgba_.size() != pixels) {
    Rgba_.assign(pixels, 0xFF000000u);
    Changes_.Forget();
  }
  // Only the tiles that changed are turned into the canvas's byte order.
  const std::vector<PictureRect>& changed = Changes_.Compare(Picture_.data(), Width_, Height_);
  for (const PictureRect& area : changed) {
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(Width_);
      const uint32_t* from = Picture_.data() + row + area.X;
      std::transform(from, from + area.Width, Rgba_.data() + row + area.X, CanvasPixel);
    }
  }
  if (resized) {
    CanvasWidth_ = canvasWidth;
    CanvasHeight_ = canvasHeight;
    if (canvasWidth != Width_ || canvasHeight != Height_) {
      // The page's program has no threads: a wait for one would never end.
      Scaler_.Plan(Width_, Height_, canvasWidth, canvasHeight, false);
      Scaled_.assign(static_cast<size_t>(canvasWidth) * static_cast<size_t>(canvasHeight), 0);
    }
  }
  if (CanvasWidth_ == Width_ && CanvasHeight_ == Height_) {
    // A new size of canvas has been cleared: all of it goes out.
    if (resized) {
      Send({PictureRect{0, 0, Width_, Height_}});
    } else {
      Send(changed);
    }
  } else {
    // The scaler keeps its own copy of what it scaled last; a new plan starts it afresh.
    Send(Scaler_.Scale(Rgba_.data(), Scaled_.data(), CanvasWidth_));
  }
  KeepPictureForTests(reinterpret_cast<const uint8_t*>(Rgba_.data()), Width_, Height_);
}

void CanvasPresenter::Send(const std::vector<PictureRect>& areas) {
  const bool scaled = CanvasWidth_ != Width_ || CanvasHeight_ != Height_;
  const uint32_t* shown = scaled ? Scaled_.data() : Rgba_.data();
  PutAreas(reinterpret_cast<const uint8_t*>(shown), CanvasWidth_, CanvasHeight_,
           reinterpret_cast<const int*>(areas.data()), static_cast<int>(areas.size()));
}
