// An image loader that reads no file: every picture is one transparent texel. The verifier
// draws nothing, and no rule of the game looks at a texel, so the atlas need not be there.
#pragma once

#include "services/image_loader.h"

class BlankImageLoader final : public ImageLoader {
 public:
  Texture Load(const std::string&) override { return Texture(1, 1, {0u}); }
};
