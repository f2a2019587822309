// Reading the window's icon with a BMP loader of its own, so the atlas's decoding is not waited
// for: the icon is 16 KB, read and decoded in well under a millisecond.
#include "app/window_icon.h"

#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"

namespace {
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 256;
}  // namespace

std::optional<Texture> LoadWindowIcon(const std::string& path, const WarningSink& warn) {
  try {
    SdlImageLoader loader;
    Texture icon = loader.Load(path);
    if (icon.Width != icon.Height || icon.Width < kSmallestSide || icon.Width > kLargestSide) {
      warn("the window icon \"" + path + "\" is " + std::to_string(icon.Width) + " x " +
           std::to_string(icon.Height) + " pixels, not a square of 16 to 256; the window has none");
      return std::nullopt;
    }
    return icon;
  } catch (const PlatformError& e) {
    warn(std::string(e.what()) + "; the window has no icon");
    return std::nullopt;
  }
}
