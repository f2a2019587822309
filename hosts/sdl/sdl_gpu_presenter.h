// SdlGpuPresenter: shows the back buffer through SDL's accelerated renderer. The frame goes to a
// streaming texture and is drawn scaled to fit, aspect kept, with black bars around it.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "services/presenter.h"

class SdlGpuPresenter : public Presenter {
 public:
  // Makes the renderer and the texture; a failure throws PlatformError.
  SdlGpuPresenter(SDL_Window* window, int width, int height);
  ~SdlGpuPresenter() override;
  SdlGpuPresenter(const SdlGpuPresenter&) = delete;
  SdlGpuPresenter& operator=(const SdlGpuPresenter&) = delete;

  // Uploads the back buffer and draws the whole window anew; with vsync this waits for the
  // retrace. A resize or an exposure needs nothing more.
  void Present(const uint32_t* pixels, int width, int height) override;
  bool WaitsForRetrace() const override { return Vsync_; }
  SDL_Renderer* Renderer() const { return Renderer_; }

 private:
  SDL_Renderer* Renderer_ = nullptr;
  SDL_Texture* Texture_ = nullptr;
  int Width_ = 0;
  int Height_ = 0;
  bool Vsync_ = false;
};
