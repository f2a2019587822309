// BmpImageLoader: the page's decoder of the atlas, in plain C++ (the page has no SDL). The file
// is read and its header checked as on the desktop; uncompressed 24- and 32-bit pictures, which
// is what the atlas painter writes, are decoded, and any other kind is refused by name.
#pragma once

#include "services/image_loader.h"

class BmpImageLoader : public ImageLoader {
 public:
  Texture Load(const std::string& path) override;
};
