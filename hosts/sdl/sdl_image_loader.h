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
  // Waits for the decoding Preload started, if any, and throws what it threw.
  void FinishPreload();
  // The same, but only where decoding may still find the picture damaged: a compressed one,
  // whose runs no header check sees into. An uncompressed picture whose header held up is all
  // in the file, so the window need not wait for it to be decoded.
  void FinishPreloadThatMayFail();

 private:
  std::string PreloadedPath_;
  bool PreloadMayFail_ = false;
  std::future<Texture> Decoding_;
  std::optional<Texture> Preloaded_;
};
