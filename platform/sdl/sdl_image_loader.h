// SdlImageLoader: BMP files decoded by SDL and converted to 32-bit ARGB, for the texture
// service. Needs no display: the simulator and the tests load the atlas through it too.
#pragma once

#include <optional>
#include <string>

#include "platform/services/image_loader.h"

class SdlImageLoader : public ImageLoader {
 public:
  Texture Load(const std::string& path) override;
  // Decodes the file now, so that a bad one is told early; the next Load of the same path then
  // takes the decoded picture instead of reading the file a second time.
  void Preload(const std::string& path);

 private:
  Texture Decode(const std::string& path);

  std::string PreloadedPath_;
  std::optional<Texture> Preloaded_;
};
