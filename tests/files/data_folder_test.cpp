// The atlas is found from the executable's folder in both layouts: the build tree (beside the
// game) and an installed prefix (bin/ and share/starvolley/).
#include "platform/files/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/starvolley-data-folder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    Bin = Root + "/prefix/bin/";
    Share = Root + "/prefix/share/starvolley/";
    std::filesystem::create_directories(Bin);
  }
  void TearDown() override { std::filesystem::remove_all(Root); }

  static void Touch(const std::string& path) { std::ofstream(path) << "BM"; }

  std::string Root, Bin, Share;
};

TEST_F(DataFolderTest, BuildTreeLayoutFindsTheAtlasBesideTheProgram) {
  Touch(Bin + "test.bmp");
  std::filesystem::create_directories(Share);
  Touch(Share + "test.bmp");
  EXPECT_EQ(FindDataFolder(Bin), Bin);  // beside wins over an installed copy
}

TEST_F(DataFolderTest, InstalledLayoutFindsTheShareFolderWithoutDotDot) {
  std::filesystem::create_directories(Share);
  Touch(Share + "test.bmp");
  EXPECT_EQ(FindDataFolder(Bin), Share);
  // The folder given without its final slash, or ending in "." (which cannot be dropped by
  // name), still leads to the same files.
  EXPECT_EQ(FindDataFolder(Root + "/prefix/bin"), Share);
  EXPECT_EQ(FindDataFolder(Bin + "."), Bin + "./../share/starvolley/");
}

TEST_F(DataFolderTest, AFolderNamedLikeTheAtlasIsNotTheAtlas) {
  std::filesystem::create_directories(Bin + "test.bmp");
  std::filesystem::create_directories(Share);
  Touch(Share + "test.bmp");
  EXPECT_EQ(FindDataFolder(Bin), Share);
}

TEST_F(DataFolderTest, MissingAtlasPointsWhereItBelongs) {
  // No share folder: a build tree that lost its atlas; the error names the program's folder.
  EXPECT_EQ(FindDataFolder(Bin), Bin);
  // An installed tree that lost its atlas: the error names the share folder.
  std::filesystem::create_directories(Share);
  EXPECT_EQ(FindDataFolder(Bin), Share);
}

TEST_F(DataFolderTest, OtherFileNamesAreLookedUpTheSameWay) {
  std::filesystem::create_directories(Share);
  Touch(Share + "other.dat");
  Touch(Bin + "test.bmp");
  EXPECT_EQ(FindDataFolder(Bin, "other.dat"), Share);
}

}  // namespace
