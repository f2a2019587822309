// The CPU presenter's partial path over a recorded fight: every frame, the screen that was given
// only the changed parts of each picture is the same, pixel for pixel, as one given the whole
// picture scaled, at a whole-number factor, at fractional ones and shrunk; also after the
// screen lost its content half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "harness/headless_game.h"
#include "platform/scale/partial_scaler.h"
#include "platform/scale/picture_scaler.h"
#include "replay/file_text.h"
#include "replay/input_script.h"
#include "services/pixel_sink.h"

namespace {
struct Screen {
  int Width, Height;
};

// Both paths side by side on screens with a margin to the right of the picture, which neither
// may touch.
struct Presenters {
  explicit Presenters(Screen screen)
      : size(screen),
        pitch(screen.Width + 3),
        whole(static_cast<size_t>(pitch) * static_cast<size_t>(screen.Height), 0xDEADBEEFu),
        partial(whole) {
    wholeScaler.Plan(800, 600, screen.Width, screen.Height);
    partialScaler.Plan(800, 600, screen.Width, screen.Height);
  }
  Screen size;
  int pitch;
  std::vector<uint32_t> whole;
  std::vector<uint32_t> partial;
  PictureScaler wholeScaler;
  PartialScaler partialScaler;
  size_t written = 0;  // pixels the partial path wrote, over the run
};

std::string FirstDifference(const Presenters& p) {
  for (size_t i = 0; i < p.whole.size(); ++i) {
    if (p.whole[i] != p.partial[i]) {
      return "at " + std::to_string(i % static_cast<size_t>(p.pitch)) + "," +
             std::to_string(i / static_cast<size_t>(p.pitch));
    }
  }
  return "none";
}

TEST(PartialPresent, AFightLooksTheSameAsWithWholePictures) {
  const std::string replay = std::string(STARVOLLEY_REPLAYS) + "/fight.input";
  std::vector<Presenters> screens;
  // Twice as large; the factor of a 1080p screen (1.8); a window smaller than the picture.
  for (const Screen size : {Screen{1600, 1200}, Screen{1440, 1080}, Screen{700, 525}}) {
    screens.emplace_back(size);
  }
  HeadlessGame game(ParseInputScript(ReadFileText(replay), replay), 7);
  PixelSink sink(game.host.Glyphs());
  game.dx8.AttachSink(sink);
  int frames = 0;
  std::string failure;
  game.host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
    ++frames;
    if (!failure.empty()) return;
    if (width != 800 || height != 600) {
      failure = "a picture of " + std::to_string(width) + "x" + std::to_string(height);
      return;
    }
    for (Presenters& p : screens) {
      if (frames == 300) {
        // An exposure: whatever the screen held is gone, and the presenter is told.
        for (int y = 0; y < p.size.Height; ++y) {
          std::fill_n(p.partial.begin() + y * p.pitch, p.size.Width, 0x12345678u);
        }
        p.partialScaler.Forget();
      }
      p.wholeScaler.Scale(pixels, width, p.whole.data(), p.pitch);
      for (const PictureRect& area : p.partialScaler.Scale(pixels, p.partial.data(), p.pitch)) {
        p.written += static_cast<size_t>(area.Width) * static_cast<size_t>(area.Height);
      }
      if (std::memcmp(p.whole.data(), p.partial.data(), p.whole.size() * sizeof(uint32_t)) != 0) {
        failure = std::to_string(p.size.Width) + "x" + std::to_string(p.size.Height) + ", frame " +
                  std::to_string(frames) + ": differs first " + FirstDifference(p);
        return;
      }
    }
  };
  game.Run();
  ASSERT_EQ(failure, "");
  EXPECT_GT(frames, 800);
  for (const Presenters& p : screens) {
    // The point of it: in a fight most of the picture stays as it was.
    const double share = static_cast<double>(p.written) /
                         (static_cast<double>(frames) * p.size.Width * p.size.Height);
    EXPECT_LT(share, 0.5) << p.size.Width << "x" << p.size.Height;
  }
}
}  // namespace
