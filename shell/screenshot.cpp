// The picture through libpng's simplified interface, into memory, then written atomically.
#include "shell/screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "platform/files/atomic_write.h"

namespace {
// Highest n that SaveScreenshot tries for one second; with names 1 to 99 all taken it gives up
// with an error.
constexpr int kMostInOneSecond = 99;

bool Exists(const std::string& path) {
  // lstat does not follow symbolic links, so a link whose target is gone still counts as a taken
  // name.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// Packs the pixels into three bytes each, row after row without padding, then has libpng encode
// that buffer into out. The caller must have checked that both sizes are positive: a negative int
// cast to size_t would become a huge count.
bool EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>& out) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
    // Each cast keeps the low eight bits, so 0x00FF8040 becomes the bytes FF, 80, 40, and the top
    // byte falls away.
    rgb[i * 3 + 0] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call asks for the size, the second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // The second call writes into this buffer and takes size as its capacity, so the room must exist
  // before it.
  out.resize(size);
  const bool written =
      png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  // The second call sets size to the bytes it really wrote, so out is cut to exactly the PNG.
  out.resize(size);
  return written;
}
}  // namespace

std::string ScreenshotName(const std::tm& when, int n) {
  char stamp[64];
  // std::tm counts years from 1900 and months from 0: tm_year 126 and tm_mon 11 print as 2026-12.
  std::snprintf(stamp, sizeof stamp, "starvolley-%04d-%02d-%02d-%02d-%02d-%02d",
                when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                when.tm_sec);
  std::string name = stamp;
  if (n > 1) name += "-" + std::to_string(n);
  return name + ".png";
}

ScreenshotSaved SaveScreenshot(const std::string& folder, const uint32_t* pixels, int width,
                               int height, const std::tm& when) {
  ScreenshotSaved saved;
  if (folder.empty()) {
    saved.Error = "no pictures folder (HOME is not set)";
    return saved;
  }
  const FileWrite made = MakeFolders(folder);
  if (!made.Ok) {
    saved.Error = folder + ": " + made.Error;
    return saved;
  }
  std::vector<uint8_t> png;
  // The picture is encoded once, before a name is sought, so trying several names costs no further
  // encoding.
  if (width <= 0 || height <= 0 || !EncodePng(pixels, width, height, png)) {
    saved.Error = "the picture could not be made into a PNG";
    return saved;
  }
  for (int n = 1; n <= kMostInOneSecond; ++n) {
    const std::string path = folder + "/" + ScreenshotName(when, n);
    if (Exists(path)) continue;
    // Only a taken name moves on to the next n. A failed write ends the search, since it is
    // reported with its path instead of being tried again under another name.
    const FileWrite written = WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written.Ok) {
      saved.Error = path + ": " + written.Error;
      return saved;
    }
    saved.Ok = true;
    saved.Path = path;
    return saved;
  }
  saved.Error = folder + ": too many screenshots in one second";
  return saved;
}
