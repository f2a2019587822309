// CanvasPresenter: the page's presenter. Each picture is kept; Flush puts the latest on the
// canvas once the animation frame's work is done, so a fast replay that makes many frames in
// one animation frame draws only the last. Only what changed since the picture shown before is
// sent: the picture is compared in tiles, the changed ones turned into the canvas's byte order
// and put on the canvas as dirty rectangles. page.js sizes the canvas: at a whole number of
// device pixels per picture pixel it is the picture's own 800 x 600, which the browser shows by
// replication; at any other size it is the box's device pixels, and the picture is scaled into
// it by area coverage (the desktop's own scaler, changed tiles only), so text stays crisp.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scale/picture_changes.h"
#include "platform/scale/picture_scaler.h"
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

  // Compares the picture with the last one and turns what changed into the canvas's byte order.
  void Present(const uint32_t* pixels, int width, int height) override;
  // Puts what changed since the last flush on the canvas, or all of it when the canvas was given
  // another size (which clears it).
  void Flush();

 private:
  // Sends the areas of the shown picture (canvas pixels) to the canvas.
  void Send(const std::vector<PictureRect>& areas);

  const char* Canvas_;
  int Width_ = 0;
  int Height_ = 0;
  bool Fresh_ = false;
  std::vector<uint32_t> Black_;  // a black picture, for a present without one
  // The last picture in the canvas's byte order, kept up to date where it changed, and the areas
  // changed since the last flush (all of it when Whole_).
  PictureChanges Changes_;
  std::vector<uint32_t> Rgba_;
  std::vector<PictureRect> Dirty_;
  bool Whole_ = true;
  // The canvas's size when it is not the picture's, and the picture scaled to it.
  int CanvasWidth_ = 0;
  int CanvasHeight_ = 0;
  PictureScaler Scaler_;
  std::vector<uint32_t> Scaled_;
  std::vector<PictureRect> Reached_;
};
