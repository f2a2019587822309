// Presenter: how a host shows the finished picture in its window, scaled to fit with the aspect
// kept and black bars around. A host chooses one when its window is made (SDL's renderer where
// there is a GPU, our own scaler into the window's memory where there is none, a browser's
// canvas) and from then on talks only to this interface. What happens to the window reaches
// the presenter from the host's one event pump; the presenter never listens for events itself.
#pragma once

#include <cstdint>

class Presenter {
 public:
  virtual ~Presenter() = default;

  // The window has just been shown: a presenter may make its drawing memory ready now, while
  // the first frame is made.
  virtual void WindowShown() {}
  // The window is about to change its mode or size: anything still working on its memory
  // finishes first.
  virtual void BeforeWindowChange() {}
  // The window was resized, uncovered, shown or restored: what it shows may be gone, and the
  // next Present sends the whole picture and its bars again.
  virtual void WindowDamaged() {}
  // Does ahead what showing the picture takes before it goes to the window (our scaler writes
  // it into the window's memory here), so that a host holding the frame for its show time can
  // do the varying part of the work before the hold and only the sending on the beat. The
  // Present that follows must be given the same picture. Presenters with nothing to do ahead
  // keep this.
  virtual void Prepare(const uint32_t* /*pixels*/, int /*width*/, int /*height*/) {}
  // Shows a picture of width x height pixels 0xAARRGGBB; with none (pixels null), the window
  // shows black. A failure throws PlatformError.
  virtual void Present(const uint32_t* pixels, int width, int height) = 0;
  // Whether Present waits for the display's retrace, which then sets the frames' beat.
  virtual bool WaitsForRetrace() const { return false; }
};
