// SdlImageLoader: BMP files decoded by SDL and converted to 32-bit ARGB, for the texture
// service. Needs no display: the simulator and the tests load the atlas through it too.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "services/image_loader.h"

class SdlImageLoader : public ImageLoader {
 public:
  Texture Load(const std::string& path) override;
  // Reads the file and checks its header now, so that a missing or lying one is told at once,
  // and decodes it on a thread of its own while the window opens. The next Load of the same
  // path takes the decoded picture instead of reading the file a second time.
  void Preload(const std::string& path);
  // Waits for the decoding Preload started, if any, and throws what it threw. Only decoding
  // tells whether SDL takes the picture: a header that holds up may still be refused (colour
  // masks SDL has no format for, runs cut short), so the window waits for it before it shows.
  void FinishPreload();

 private:
  std::string PreloadedPath_;
  std::future<Texture> Decoding_;
  std::optional<Texture> Preloaded_;
};
