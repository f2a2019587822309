// Reading a BMP file through SDL_LoadBMP into texels.
#include "platform/sdl/sdl_image_loader.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/errors.h"
#include "platform/files/bmp_header.h"
#include "platform/files/read_file.h"

Texture SdlImageLoader::Load(const std::string& path) {
  // Read once, without blocking on a FIFO, and its header checked before the decoder is let
  // near it: a lying header would otherwise have it allocate gigabytes.
  const FileRead file = ReadRegularFile(path, kMaxBmpFileBytes);
  if (!file.Ok) throw PlatformError("the texture \"" + path + "\": " + file.Error);
  const BmpHeader header = CheckBmpHeader(file.Data);
  if (!header.Ok) throw PlatformError("the texture \"" + path + "\": " + header.Error);
  SDL_Surface* loaded =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(file.Data.data(), static_cast<int>(file.Data.size())), 1);
  if (!loaded) {
    throw PlatformError("the texture \"" + path + "\": cannot decode: " + SDL_GetError());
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
