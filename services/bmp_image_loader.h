// BmpImageLoader: the image loader of a host with no SDL (the page's), over the plain-C++ BMP
// decoder (platform/files/bmp_texture.h).
#pragma once

#include "platform/files/bmp_texture.h"
#include "services/image_loader.h"

class BmpImageLoader : public ImageLoader {
 public:
  Texture Load(const std::string& path) override { return ReadBmpTexture(path); }
};
