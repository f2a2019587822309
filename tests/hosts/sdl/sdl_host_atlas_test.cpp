// A picture SDL refuses is told before the window shows, whatever its header says: on SDL's
// dummy video driver (no display needed), the window is made hidden and Show throws instead of
// showing it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/bit_field_bmp.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/errors.h"

namespace {
namespace fs = std::filesystem;

TEST(SdlHostAtlas, APictureSdlRefusesIsToldBeforeTheWindowShows) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const fs::path folder = fs::temp_directory_path() / ("sv_host_atlas_" + std::to_string(getpid()));
  fs::create_directories(folder);
  // Masks no SDL pixel format has.
  std::ofstream(folder / "odd.bmp", std::ios::binary)
      << BitFieldBmp(0x0000FFFF, 0x00FF0000, 0xFF000000);
  {
    SdlHost host;
    host.StartDisplay();
    // The host reads pictures from the program's folder; this one lies elsewhere.
    host.PreloadImage(fs::relative(folder / "odd.bmp", host.ProgramFolder()).string());
    host.OpenWindow();
    try {
      host.Show();
      ADD_FAILURE() << "the window showed";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find("odd.bmp\": cannot decode"), std::string::npos)
          << e.what();
    }
    // The host's window, made but never shown (other tests in this process may have made
    // windows before, so its number is not known).
    int windows = 0;
    for (Uint32 id = 1; id < 256; ++id) {
      if (SDL_Window* window = SDL_GetWindowFromID(id)) {
        ++windows;
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
      }
    }
    EXPECT_EQ(windows, 1);
  }
  fs::remove_all(folder);
  unsetenv("SDL_VIDEODRIVER");
}
}  // namespace
