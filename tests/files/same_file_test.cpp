// One file for two jobs is found whatever names lead to it, and only then.
#include "platform/files/same_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

TEST(SameFile, FoundByDeviceAndInodeOrByFolderAndName) {
  const fs::path dir = fs::temp_directory_path() / ("sv_same_file_" + std::to_string(getpid()));
  fs::create_directories(dir / "sub");
  const std::string a = (dir / "a.rec").string();
  std::ofstream(a) << "0 0 0 0 0\n";
  std::ofstream(dir / "b.rec") << "0 0 0 0 0\n";
  fs::create_symlink(a, dir / "link.rec");
  fs::create_hard_link(a, dir / "hard.rec");
  const std::string d = dir.string();
  const struct {
    std::string First, Second;
    bool Same;
  } cases[] = {
      {a, a, true},
      {a, d + "/sub/../a.rec", true},
      {a, d + "/link.rec", true},
      {a, d + "/hard.rec", true},
      {a, d + "/b.rec", false},
      {a, d + "/new.rec", false},  // one still to be made is not one that exists
      {d + "/new.rec", d + "/sub/../new.rec", true},
      {d + "/new.rec", d + "/other.rec", false},
      {d + "/no/such/new.rec", d + "/no/such/new.rec", true},
      {d + "/no/such/new.rec", d + "/no/such/other.rec", false},
      {"/dev/null", "/dev/null", false},  // nothing in it to lose
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameSameFile(c.First, c.Second), c.Same) << c.First << " and " << c.Second;
  }
  fs::remove_all(dir);
}
}  // namespace
