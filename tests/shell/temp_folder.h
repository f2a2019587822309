// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/warnings.h"

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in the X's in place, so it needs a writable string, and Path_ is set only
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "starvolley-shell.XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    Path_ = pattern;
  }
  ~TempFolder() {
    // With an error code passed, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Path_, ignored);
  }
  // A copy's destructor would remove the folder while the other still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name = "") const {
    return name.empty() ? Path_ : Path_ + "/" + name;
  }

 private:
  std::string Path_;
};

inline void WriteTestFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadTestFile(const std::string& path) {
  // A file that cannot be opened reads as "", just like an empty one.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Catches warnings for a test to look at.
struct CaughtWarnings {
  std::vector<std::string> Lines;
  // The sink captures this object's address, so the object must outlive it and stay in place.
  WarningSink Sink() {
    return [this](const std::string& text) { Lines.push_back(text); };
  }
};
