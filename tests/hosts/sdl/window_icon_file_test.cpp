// The window's icon as the build paints it: SDL's BMP loader reads its alpha, so the tile's
// rounded corners are clear, its middle opaque and its edges soft.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hosts/sdl/sdl_image_loader.h"
#include "platform/files/data_folder.h"

namespace {
TEST(WindowIconFile, ReadsAsASquareWithClearCornersAndSoftEdges) {
  const std::string folder =
      FindDataFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  SdlImageLoader loader;
  const Texture icon = loader.Load(folder + "icon.bmp");
  ASSERT_EQ(icon.Width, 64);
  ASSERT_EQ(icon.Height, 64);
  const auto alphaAt = [&icon](int x, int y) {
    return icon.Texels[static_cast<size_t>(y * icon.Width + x)] >> 24;
  };
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
    EXPECT_EQ(alphaAt(x, y), 0u) << x << ", " << y;
  }
  EXPECT_EQ(alphaAt(32, 32), 255u);
  int soft = 0;
  for (const uint32_t texel : icon.Texels) soft += (texel >> 24) > 0 && (texel >> 24) < 255;
  EXPECT_GT(soft, 0);
}
}  // namespace
