// Reading a BMP file through SDL_LoadBMP into texels.
#include "hosts/sdl/sdl_image_loader.h"

#include <SDL.h>

#include <cstdint>
#include <utility>

#include "platform/errors.h"
#include "platform/files/bmp_header.h"
#include "platform/files/read_file.h"

namespace {
// The file's bytes, whole and with a header that may be decoded; throws PlatformError naming
// the file otherwise.
std::string ReadCheckedFile(const std::string& path) {
  // Read once, without blocking on a FIFO, and its header checked before the decoder is let
  // near it: a lying header would otherwise have it allocate gigabytes.
  FileRead file = ReadRegularFile(path, kMaxBmpFileBytes);
  if (!file.Ok) throw PlatformError("the texture \"" + path + "\": " + file.Error);
  const BmpHeader header = CheckBmpHeader(file.Data);
  if (!header.Ok) throw PlatformError("the texture \"" + path + "\": " + header.Error);
  return std::move(file.Data);
}

Texture Decode(const std::string& path, const std::string& data) {
  SDL_Surface* loaded =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
  if (!loaded) {
    throw PlatformError("the texture \"" + path + "\": cannot decode: " + SDL_GetError());
  }
  // Converted straight into the texels; a picture with a palette, which SDL_ConvertPixels does
  // not take, by way of an ARGB surface.
  SDL_Surface* source = loaded;
  if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
    source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!source) {
      throw PlatformError("cannot convert the texture \"" + path + "\": " + SDL_GetError());
    }
  }
  Texture texture;
  texture.Width = source->w;
  texture.Height = source->h;
  texture.Texels.resize(static_cast<size_t>(source->w) * static_cast<size_t>(source->h));
  SDL_LockSurface(source);
  const int converted =
      SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels, source->pitch,
                        SDL_PIXELFORMAT_ARGB8888, texture.Texels.data(),
                        source->w * static_cast<int>(sizeof(uint32_t)));
  SDL_UnlockSurface(source);
  SDL_FreeSurface(source);
  if (converted != 0) {
    throw PlatformError("cannot convert the texture \"" + path + "\": " + SDL_GetError());
  }
  return texture;
}
}  // namespace

Texture SdlImageLoader::Load(const std::string& path) {
  FinishPreload();
  if (Preloaded_ && PreloadedPath_ == path) {
    Texture texture = std::move(*Preloaded_);
    Preloaded_.reset();
    return texture;
  }
  return Decode(path, ReadCheckedFile(path));
}

void SdlImageLoader::Preload(const std::string& path) {
  Preloaded_.reset();
  std::string data = ReadCheckedFile(path);
  PreloadedPath_ = path;
  Decoding_ = std::async(std::launch::async, [path, data = std::move(data)] {
    // SDL keeps its error text for each thread; one it did not start must let it go itself.
    struct ThreadDone {
      ~ThreadDone() { SDL_TLSCleanup(); }
    } done;
    return Decode(path, data);
  });
}

void SdlImageLoader::FinishPreload() {
  if (Decoding_.valid()) Preloaded_ = Decoding_.get();
}
