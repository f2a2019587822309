// The GPU present path: SDL's renderer, a streaming texture and a filtered scale.
#include "hosts/sdl/sdl_gpu_presenter.h"

#include <string>

#include "platform/errors.h"
#include "platform/scale/picture_scaler.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  throw PlatformError(std::string(what) + ": " + SDL_GetError());
}
}  // namespace

SdlGpuPresenter::SdlGpuPresenter(SDL_Window* window, int width, int height)
    : Width_(width), Height_(height) {
  // The upscale of the 800 x 600 picture is filtered, not blocky.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Vsync where the renderer offers it; the frame pacer holds the rate where it does not.
  Renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!Renderer_) Renderer_ = SDL_CreateRenderer(window, -1, 0);
  if (!Renderer_) Fail("cannot create the renderer");
  SDL_RendererInfo info;
  Vsync_ = SDL_GetRendererInfo(Renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);

  Texture_ = SDL_CreateTexture(Renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  if (!Texture_) {
    SDL_DestroyRenderer(Renderer_);
    Fail("cannot create the screen texture");
  }
  // The back buffer's alpha is not a transparency of the screen: the picture replaces it.
  if (SDL_SetTextureBlendMode(Texture_, SDL_BLENDMODE_NONE) != 0) {
    SDL_DestroyTexture(Texture_);
    SDL_DestroyRenderer(Renderer_);
    Fail("cannot set up the screen texture");
  }
}

SdlGpuPresenter::~SdlGpuPresenter() {
  SDL_DestroyTexture(Texture_);
  SDL_DestroyRenderer(Renderer_);
}

void SdlGpuPresenter::Present(const uint32_t* pixels, int width, int height) {
  if (pixels && width == Width_ && height == Height_) {
    if (SDL_UpdateTexture(Texture_, nullptr, pixels, width * 4) != 0) {
      Fail("cannot upload the frame");
    }
  }
  int screenWidth = 0, screenHeight = 0;
  if (SDL_GetRendererOutputSize(Renderer_, &screenWidth, &screenHeight) != 0) {
    Fail("cannot read the screen size");
  }
  const PictureRect fit = FitPicture(Width_, Height_, screenWidth, screenHeight);
  const SDL_Rect target{fit.X, fit.Y, fit.Width, fit.Height};
  if (SDL_SetRenderDrawColor(Renderer_, 0, 0, 0, 255) != 0 || SDL_RenderClear(Renderer_) != 0 ||
      SDL_RenderCopy(Renderer_, Texture_, nullptr, &target) != 0) {
    Fail("cannot draw the frame");
  }
  SDL_RenderPresent(Renderer_);
}
