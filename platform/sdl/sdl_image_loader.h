// SdlImageLoader: BMP files decoded by SDL and converted to 32-bit ARGB, for the texture
// service. Needs no display: the simulator and the tests load the atlas through it too.
#pragma once

#include <string>

#include "platform/services/image_loader.h"

class SdlImageLoader : public ImageLoader {
 public:
  Texture Load(const std::string& path) override;
};
