// The headless host on its own, linked with no SDL: where it finds the program's folder, the
// record it hands out per frame, the image loader it must be lent and the glyphs it reads itself.
#include "hosts/headless/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "harness/stop_cause.h"
#include "platform/errors.h"

namespace {

TEST(HeadlessHostFolder, IsTheRunningProgramsFolderWhereTheAtlasLies) {
  HeadlessHost host;
  const std::string folder = host.ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // The build puts the atlas beside every program it makes, the tests included.
  EXPECT_TRUE(std::filesystem::exists(folder + "test.bmp")) << folder;
}

TEST(HeadlessHostFolder, AGivenFolderGetsItsSlash) {
  HeadlessHost host;
  host.Folder = "/tmp/atlas";
  EXPECT_EQ(host.ProgramFolder(), "/tmp/atlas/");
  host.Folder = "/tmp/atlas/";
  EXPECT_EQ(host.ProgramFolder(), "/tmp/atlas/");
}

TEST(HeadlessHostInput, EachFrameReadsItsOwnScriptLineUntilTheScriptRunsOut) {
  const std::vector<FrameInput> script = {{5, -3, true, false, false}, {0, 0, false, true, true}};
  HeadlessHost host(script);
  EXPECT_EQ(host.ReadFrameInput(), FrameInput{});  // before the first frame: nothing
  for (const FrameInput& line : script) {
    host.FrameStarting();
    EXPECT_EQ(host.ReadFrameInput(), line);
    EXPECT_EQ(host.ReadFrameInput(), line);  // the same all through the frame
  }
  EXPECT_EQ(StopOf([&] { host.FrameStarting(); }), StopCause::InputEnded);
}

TEST(HeadlessHostLoaders, WithoutALentImageLoaderLoadingIsAPlatformError) {
  HeadlessHost host;
  EXPECT_THROW(host.Images(), PlatformError);
}

// The glyphs need no loader lent: the baked file of the data folder, read without SDL.
TEST(HeadlessHostLoaders, GlyphsComeFromTheDataFoldersBakedFile) {
  HeadlessHost host;
  EXPECT_EQ(host.Glyphs().Load(13, 'A', 'A').Glyphs.size(), 1u);

  HeadlessHost elsewhere;
  elsewhere.Folder = ::testing::TempDir();
  EXPECT_THROW(elsewhere.Glyphs(), PlatformError);
}

}  // namespace
