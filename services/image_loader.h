// ImageLoader: decodes a picture file for the texture service. The host supplies one (the SDL
// host decodes BMP files through SDL), so the services themselves need no picture library.
#pragma once

#include <string>

#include "platform/device/device.h"

class ImageLoader {
 public:
  virtual ~ImageLoader() = default;

  // The picture at path as 32-bit 0xAARRGGBB texels, row by row from the top. Throws
  // PlatformError naming the path and what is wrong: "cannot open" when the file cannot be
  // opened, the header's fault when it is not a picture the loader takes.
  virtual Texture Load(const std::string& path) = 0;
};
