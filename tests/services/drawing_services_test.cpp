// The drawing services through the real DX8 on the headless host: where sprites and bars land
// in the 800 x 600 picture, transparency of the colour key, and texture loading failures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/bit_field_bmp.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"
#include "services/dx8.h"
#include "services/inputs.h"
#include "services/pixel_sink.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr double kHalfView = 413.98;  // world units from the centre to the edge at depth 0

// The first and one-past-last pixel whose centres lie between two world coordinates at depth
// z, across (400 pixels per half view) or down (300).
struct Span {
  int First, End;
};
Span PixelSpan(double from, double to, double z, double halfPixels) {
  const double scale = halfPixels / kHalfView * 1000.0 / (1000.0 - z);
  return {static_cast<int>(std::ceil(halfPixels + from * scale - 0.5)),
          static_cast<int>(std::ceil(halfPixels + to * scale - 0.5))};
}

Texture Solid(int width, int height, uint32_t colour) {
  return {width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), colour)};
}

class DrawingServices : public ::testing::Test {
 protected:
  DrawingServices() : host(std::vector<FrameInput>(8)), dx8(host, inputs), screen(host.Glyphs()) {
    host.ImageDecoder = &images;
    dx8.AttachSink(screen);
    dx8.InitDX8();
  }

  GameObject& Sprite(float X, float Y, float Width, float Height, float Z) {
    GameObject& obj = *dx8.NewGameObject(Z);
    obj.Intialize(X, Y, Width, Height, 0, 0, 1, 1, 0);
    return obj;
  }
  uint32_t Pixel(int x, int y) const { return screen.Dev().Pixel(x, y); }

  SdlImageLoader images;
  HeadlessHost host;
  Inputs inputs;
  DX8 dx8;
  PixelSink screen;
};

TEST_F(DrawingServices, SpriteCoversItsWorldRectangleStretchedAndScaledByDepth) {
  struct Case {
    float X, Y, Width, Height, Z;
  };
  const Case cases[] = {
      {100, -50, 50, 40, 0},   // the square view stretched over 4:3
      {300, 200, 60, 60, 5},   // the player's depth: 1000 / 995 larger about the centre
      {-250, 150, 4, 12, -1},  // an enemy shot, just beyond the far plane
      {-390, -400, 32, 32, 0}  // cut by the upper-left corner of the picture
  };
  const Texture red = Solid(4, 4, 0xFFFF0000u);
  dx8.Textures[0] = &red;
  for (const Case& c : cases) {
    dx8.BeginFrame(0);
    dx8.DrawObject(Sprite(c.X, c.Y, c.Width, c.Height, c.Z));
    const Span across = PixelSpan(c.X - c.Width, c.X + c.Width, c.Z, 400);
    const Span down = PixelSpan(c.Y - c.Height, c.Y + c.Height, c.Z, 300);
    int covered = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        const bool inside = x >= across.First && x < across.End && y >= down.First && y < down.End;
        if (Pixel(x, y) == 0xFFFF0000u) ++covered;
        if (inside != (Pixel(x, y) == 0xFFFF0000u)) {
          ADD_FAILURE() << "pixel " << x << ", " << y << " of the sprite at " << c.X << ", " << c.Y
                        << " depth " << c.Z;
          x = 800, y = 600;
        }
      }
    }
    EXPECT_GT(covered, 0);
    dx8.EndFrame();
  }
}

TEST_F(DrawingServices, ObjectDrawnTwiceShowsTwiceAndLaterDrawsCoverEarlierOnes) {
  const Texture red = Solid(2, 2, 0xFFFF0000u), blue = Solid(2, 2, 0xFF0000FFu);
  GameObject& obj = Sprite(0, 0, 20, 20, 0);
  dx8.BeginFrame(0);
  dx8.Textures[0] = &red;
  dx8.DrawObject(obj);
  obj.X(-200);
  dx8.DrawObject(obj);
  dx8.Textures[0] = &blue;
  obj.X(10);
  dx8.DrawObject(obj);
  EXPECT_EQ(Pixel(400, 300), 0xFF0000FFu);  // world x 0 lies under the later, blue draw
  EXPECT_EQ(Pixel(384, 300), 0xFFFF0000u);  // world x -16: only the first draw
  EXPECT_EQ(Pixel(207, 300), 0xFFFF0000u);  // world x -200: the second draw
  EXPECT_EQ(Pixel(300, 300), 0u);           // between the two red draws: still the cleared colour
  dx8.EndFrame();
  EXPECT_EQ(host.LastFrame()[300 * 800 + 207], 0xFFFF0000u);
}

class TextureFiles : public DrawingServices {
 protected:
  TextureFiles() {
    folder = std::filesystem::temp_directory_path() /
             ("starvolley_textures_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    host.Folder = folder.string();
  }
  ~TextureFiles() override { std::filesystem::remove_all(folder); }

  // A 24-bit picture like the atlas: no alpha, opaque pure green where nothing is drawn.
  void WriteBmp(const std::string& name, int width, int height, const uint8_t (*rgb)[3]) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < width; ++x) {
        for (int k = 0; k < 3; ++k) row[x * 3 + k] = rgb[y * width + x][k];
      }
    }
    ASSERT_EQ(SDL_SaveBMP(s, (folder / name).c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
  }

  std::filesystem::path folder;
};

TEST_F(TextureFiles, PureGreenIsTransparentAndEdgesBlendOverTheBackground) {
  // Columns: green, green, blue, near-green (kept: only exact pure green is the key).
  const uint8_t G[3] = {0, 255, 0}, B[3] = {0, 0, 255}, N[3] = {0, 254, 0};
  const uint8_t rgb[8][3] = {{G[0], G[1], G[2]}, {G[0], G[1], G[2]}, {B[0], B[1], B[2]},
                             {N[0], N[1], N[2]}, {G[0], G[1], G[2]}, {G[0], G[1], G[2]},
                             {B[0], B[1], B[2]}, {N[0], N[1], N[2]}};
  WriteBmp("key.bmp", 4, 2, rgb);
  const Texture* texture = dx8.LoadTexture("key.bmp");
  ASSERT_EQ(texture->Width, 4);
  ASSERT_EQ(texture->Height, 2);
  EXPECT_EQ(texture->Texels[0], 0x00000000u);
  EXPECT_EQ(texture->Texels[2], 0xFF0000FFu);
  EXPECT_EQ(texture->Texels[3], 0xFF00FE00u);

  // Magnified over a grey background: each texel spans about 100 pixels across.
  dx8.Textures[0] = texture;
  dx8.BeginFrame(0xFF808080u);
  dx8.DrawObject(Sprite(0, 0, 200, 100, 0));
  const int row = 300;
  EXPECT_EQ(Pixel(260, row), 0xFF808080u);  // over the green texels: background unchanged
  EXPECT_EQ(Pixel(448, row), 0xFF0000FFu);  // the centre of the blue texel
  bool mixed = false;
  for (int x = 352; x < 448; ++x) {
    const uint32_t p = Pixel(x, row);
    const uint32_t r = (p >> 16) & 0xFF, b = p & 0xFF;
    mixed = mixed || (r > 0 && r < 0x80 && b > 0x80 && b < 0xFF);
  }
  EXPECT_TRUE(mixed) << "the edge of the blue texel blends into the background";
  dx8.EndFrame();
}

TEST_F(TextureFiles, MissingOrCorruptFileIsAPlatformErrorNamingThePath) {
  { std::ofstream(folder / "corrupt.bmp") << "BM this is not a picture"; }
  struct Case {
    const char* name;
    const char* says;  // how the message tells the two apart
  };
  for (const Case& c : {Case{"missing.bmp", "cannot open"}, Case{"corrupt.bmp", "info header"}}) {
    const std::string path = (folder / c.name).string();
    try {
      dx8.LoadTexture(c.name);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const PlatformError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST_F(TextureFiles, APreloadedPictureIsTakenOnceWithoutReadingTheFileAgain) {
  const uint8_t rgb[1][3] = {{0, 0, 255}};
  WriteBmp("early.bmp", 1, 1, rgb);
  const std::string path = (folder / "early.bmp").string();
  SdlImageLoader loader;
  loader.Preload(path);
  std::filesystem::remove(path);
  const Texture early = loader.Load(path);  // the decoded picture, though the file is gone
  ASSERT_EQ(early.Texels.size(), 1u);
  EXPECT_EQ(early.Texels[0], 0xFF0000FFu);
  EXPECT_THROW(loader.Load(path), PlatformError);  // taken once: the next load reads again
  EXPECT_THROW(loader.Preload(path), PlatformError);
}

// A 2 x 1 picture at 8 bits with run-length compression: a run of two pixels, then the stream
// ends with the end-of-picture mark or, damaged, without it.
std::string RunLengthBmp(bool ended) {
  const std::string pixels = ended ? std::string("\x02\x01\x00\x01", 4) : std::string("\x02\x01");
  std::string file = "BM";
  const auto put = [&file](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  const uint32_t pixelOffset = 14 + 40 + 2 * 4;
  put(pixelOffset + static_cast<uint32_t>(pixels.size()), 4);
  put(0, 4);
  put(pixelOffset, 4);
  put(40, 4);  // the info header: 2 x 1 pixels, 1 plane, 8 bits, RLE8, two palette colours
  put(2, 4);
  put(1, 4);
  put(1, 2);
  put(8, 2);
  put(1, 4);
  put(static_cast<uint32_t>(pixels.size()), 4);
  put(0, 4);
  put(0, 4);
  put(2, 4);
  put(0, 4);
  put(0x000000FF, 4);  // the palette: blue, green
  put(0x0000FF00, 4);
  return file + pixels;
}

// Decoding is the only sure test of a picture SDL will take: every preload is waited for before
// the window shows, so a picture it refuses is told before any window.
TEST_F(TextureFiles, EveryPreloadIsDecodedBeforeTheWindowShows) {
  const uint8_t rgb[1][3] = {{0, 0, 255}};
  WriteBmp("plain.bmp", 1, 1, rgb);
  { std::ofstream(folder / "whole.bmp", std::ios::binary) << RunLengthBmp(true); }
  { std::ofstream(folder / "damaged.bmp", std::ios::binary) << RunLengthBmp(false); }
  {
    std::ofstream(folder / "fields.bmp", std::ios::binary)
        << BitFieldBmp(0x00FF0000, 0x0000FF00, 0x000000FF);
  }
  {
    std::ofstream(folder / "odd_fields.bmp", std::ios::binary)
        << BitFieldBmp(0x0000FFFF, 0x00FF0000, 0xFF000000);
  }
  SdlImageLoader loader;
  // Its header holds up, so the picture is all there; it is taken once decoded.
  loader.Preload((folder / "plain.bmp").string());
  EXPECT_NO_THROW(loader.FinishPreload());
  EXPECT_EQ(loader.Load((folder / "plain.bmp").string()).Texels.size(), 1u);

  loader.Preload((folder / "whole.bmp").string());
  EXPECT_NO_THROW(loader.FinishPreload());
  const Texture whole = loader.Load((folder / "whole.bmp").string());
  ASSERT_EQ(whole.Texels.size(), 2u);
  EXPECT_EQ(whole.Texels[0], 0xFF00FF00u);

  loader.Preload((folder / "fields.bmp").string());
  EXPECT_NO_THROW(loader.FinishPreload());
  const Texture fields = loader.Load((folder / "fields.bmp").string());
  ASSERT_EQ(fields.Texels.size(), 1u);
  EXPECT_EQ(fields.Texels[0] & 0x00FFFFFFu, 0x000000FFu);

  // Both headers hold up too: only decoding finds the stream cut short, or masks SDL has no
  // format for, uncompressed as the picture is.
  for (const char* name : {"damaged.bmp", "odd_fields.bmp"}) {
    const std::string path = (folder / name).string();
    loader.Preload(path);
    try {
      loader.FinishPreload();
      ADD_FAILURE() << name << " was taken";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST_F(DrawingServices, BarsGrowFromTheirLeftEndAndMirroredBarsAreCulled) {
  struct Case {
    float MaxValue, Value;
    float Left, Right;  // world x covered; Left == Right: nothing shows
  };
  const Case cases[] = {
      {100, 100, -150, 50},   // full: centred on BarX -50
      {100, 50, -150, -50},   // half: the left half, up to BarX
      {100, 150, -150, 150},  // past the maximum: beyond the full length to the right
      {100, 0, 0, 0},         // no width
      {100, -30, 0, 0},       // mirrored: runs counter-clockwise and is culled
  };
  const Texture white = Solid(2, 2, 0xFFFFFFFFu);
  dx8.Textures[0] = &white;
  for (const Case& c : cases) {
    dx8.BeginFrame(0);
    // A sprite under the bar: an opaque bar replaces it, even with the colour's alpha at 0.
    dx8.DrawObject(Sprite(0, 0, 500, 500, 0));
    dx8.DrawBar(-50, 20, c.MaxValue, c.Value, 10, 100, 0x00FF5555u);
    const Span across = PixelSpan(c.Left, c.Right, 0, 400);
    const Span down = PixelSpan(10, 30, 0, 300);
    const int middle = (down.First + down.End) / 2;
    for (int x = 0; x < 800; ++x) {
      const uint32_t expected = x >= across.First && x < across.End ? 0xFF5555u : 0xFFFFFFu;
      if ((Pixel(x, middle) & 0xFFFFFF) != expected) {
        ADD_FAILURE() << "pixel " << x << " of the bar with value " << c.Value;
        break;
      }
    }
    if (c.Left != c.Right) {
      const int x = across.First;
      EXPECT_EQ(Pixel(x, down.First) & 0xFFFFFF, 0xFF5555u) << c.Value;
      EXPECT_EQ(Pixel(x, down.End - 1) & 0xFFFFFF, 0xFF5555u) << c.Value;
      EXPECT_EQ(Pixel(x, down.First - 1) & 0xFFFFFF, 0xFFFFFFu) << c.Value;
      EXPECT_EQ(Pixel(x, down.End) & 0xFFFFFF, 0xFFFFFFu) << c.Value;
    }
    dx8.EndFrame();
  }
}

}  // namespace
