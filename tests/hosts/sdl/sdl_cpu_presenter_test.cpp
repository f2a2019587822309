// The CPU presenter scales a picture ahead of showing it; what happens to the window in between
// (a new size, an exposure) makes the show write it again, into the surface the window has then.
// On SDL's dummy video driver, whose windows have surfaces in plain memory.
#include "hosts/sdl/sdl_cpu_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kWidth = 80;
constexpr int kHeight = 60;

// The surface's pixel at its centre, with the alpha left out.
uint32_t Centre(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                    static_cast<ptrdiff_t>(surface->h / 2) * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[surface->w / 2] & 0xFFFFFFu;
}

class SdlCpuPresenterTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Window = SDL_CreateWindow("presenter", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(Window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (Window) SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* Window = nullptr;
  const std::vector<uint32_t> Red = std::vector<uint32_t>(kWidth * kHeight, 0xFFFF0000u);
  const std::vector<uint32_t> Blue = std::vector<uint32_t>(kWidth * kHeight, 0xFF0000FFu);
};

TEST_F(SdlCpuPresenterTest, APreparedPictureIsShownOnTheSurfaceTheWindowHasThen) {
  SdlCpuPresenter presenter(Window);
  presenter.Present(Red.data(), kWidth, kHeight);
  EXPECT_EQ(Centre(Window), 0xFF0000u);
  // Prepared, then the window grows before the show: its new surface gets the picture.
  presenter.Prepare(Blue.data(), kWidth, kHeight);
  presenter.BeforeWindowChange();
  SDL_SetWindowSize(Window, 2 * kWidth, 2 * kHeight);
  presenter.WindowDamaged();
  presenter.Present(Blue.data(), kWidth, kHeight);
  ASSERT_EQ(SDL_GetWindowSurface(Window)->w, 2 * kWidth);
  EXPECT_EQ(Centre(Window), 0x0000FFu);
  // Prepared, then the window is exposed with its content lost: written again in whole, though
  // the picture did not change.
  presenter.Prepare(Blue.data(), kWidth, kHeight);
  SDL_Surface* surface = SDL_GetWindowSurface(Window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
  presenter.WindowDamaged();
  presenter.Present(Blue.data(), kWidth, kHeight);
  EXPECT_EQ(Centre(Window), 0x0000FFu);
}
}  // namespace
