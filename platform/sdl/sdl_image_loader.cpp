// Reading a BMP file through SDL_LoadBMP into texels.
#include "platform/sdl/sdl_image_loader.h"

#include <SDL.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/errors.h"

Texture SdlImageLoader::Load(const std::string& path) {
  // Opened apart from the decoding, so a missing file and a damaged one get their own message.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    throw PlatformError("cannot open the texture \"" + path + "\": " + std::strerror(errno));
  }
  SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
  if (!loaded) {
    throw PlatformError("cannot read the texture \"" + path + "\": " + SDL_GetError());
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    throw PlatformError("cannot convert the texture \"" + path + "\": " + SDL_GetError());
  }
  Texture texture;
  texture.Width = argb->w;
  texture.Height = argb->h;
  texture.Texels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    std::memcpy(texture.Texels.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w), row,
                static_cast<size_t>(argb->w) * sizeof(uint32_t));
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return texture;
}
