// A busy frame of the game drawn into the back buffer: the stars, power-ups, player shots, 21
// enemies with all their shots, the player, two bars and the status text, with the real atlas.
// The same sprites go through SDL's own software renderer (one geometry quad each, bilinear,
// blended) side by side, and the last lines give the ratio of the two frame times and of ours to
// the frame's bandwidth floor.
#include <SDL.h>
#include <benchmark/benchmark.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "services/dx8.h"
#include "services/inputs.h"
#include "services/pixel_sink.h"

namespace {

// One sprite of the frame: centre, half-extents and depth in world units, atlas cell corners.
struct FrameSprite {
  float X, Y, Width, Height, Z;
  float U0, V0, U1, V1;
};

// A fixed little generator, so every run draws the same frame.
class Scatter {
 public:
  float Next(float from, float to) {
    state_ = state_ * 1664525u + 1013904223u;
    return from + (to - from) * static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  uint32_t state_ = 12345;
};

// The game's sprites in drawing order: stars, power-ups, player shots, enemies each followed
// by their shots, and the player last.
std::vector<FrameSprite> BusyFrame() {
  constexpr float kCell = 0.125f;
  std::vector<FrameSprite> sprites;
  Scatter at;
  auto add = [&](float w, float h, float z, int column, int row) {
    const float u = kCell * static_cast<float>(column), v = kCell * static_cast<float>(row);
    sprites.push_back(
        {at.Next(-400, 400), at.Next(-400, 400), w, h, z, u, v, u + kCell, v + kCell});
  };
  for (int i = 0; i < 31; ++i) add(4, 4, 3, 1, 0);   // stars
  for (int i = 0; i < 21; ++i) add(8, 8, 0, 1, 1);   // power-ups
  for (int i = 0; i < 21; ++i) add(4, 12, 0, 0, 1);  // player shots
  for (int e = 0; e < 21; ++e) {
    add(32, 32, 0, e % 8, 2);                               // an enemy
    for (int s = 0; s < 21; ++s) add(4, 12, -1, e % 8, 3);  // and its shots
  }
  add(32, 32, 5, 0, 0);  // the player
  return sprites;
}

struct FrameBar {
  float X, Y, MaxValue, Value, HalfHeight, HalfWidth;
  uint32_t Colour;
};
const FrameBar kBars[] = {{-265, -370, 1, 1, 8, 25, 0xFFFFAAAAu},
                          {40, 132, 100, 60, 2, 32, 0x0055FF55u}};

struct FrameText {
  bool Large;
  float X, Y;
  const char* Text;
  uint32_t Colour;
};
const FrameText kTexts[] = {
    {false, 10, 10, "FPS: 60", 0xFFFFFFFFu},
    {false, 10, 25, "Shot Power: ", 0xFFFFFFFFu},
    {false, 10, 40, "HP: 100 / 100", 0xFFFFFFFFu},
    {false, 10, 55, "Skill XP: 4321", 0xFFFFFFFFu},
    {false, 10, 70, "Skill Level: 7", 0xFFFFFFFFu},
    {false, 200, 30, "Skill +1000!", 0xAAFFFF11u},
    {true, 300, 300, "Wave 3 is coming!", 0xAAFFFF11u},
    {true, 300, 200, "Skill Up!", 0xAAFFFF11u},
};

// The game's platform on the headless host, with the atlas loaded and the frame's objects made.
struct OurFrame {
  OurFrame() : host(std::vector<FrameInput>(1)), dx8(host, inputs), screen(host.Glyphs()) {
    host.ImageDecoder = &images;
    dx8.AttachSink(screen);
    dx8.InitDX8();
    dx8.Textures[0] = dx8.LoadTexture("test.bmp");
    for (const FrameSprite& s : BusyFrame()) {
      GameObject* obj = dx8.NewGameObject(s.Z);
      obj->Intialize(s.X, s.Y, s.Width, s.Height, s.U0, s.V0, s.U1, s.V1, 0);
      objects.push_back(obj);
    }
    dx8.BeginFrame(0);  // sets the camera once; each measured frame clears and draws again
  }

  void Draw(bool withText) {
    screen.Dev().Clear(0);
    for (const GameObject* obj : objects) dx8.DrawObject(*obj);
    for (const FrameBar& b : kBars) {
      dx8.DrawBar(b.X, b.Y, b.MaxValue, b.Value, b.HalfHeight, b.HalfWidth, b.Colour);
    }
    if (!withText) return;
    for (const FrameText& t : kTexts) {
      if (t.Large) {
        dx8.DrawLargeText(t.X, t.Y, t.Text, t.Colour);
      } else {
        dx8.DrawSmallText(t.X, t.Y, t.Text, t.Colour);
      }
    }
  }

  SdlImageLoader images;
  HeadlessHost host;
  Inputs inputs;
  DX8 dx8;
  PixelSink screen;
  std::vector<GameObject*> objects;
};

void BM_FrameOurs(benchmark::State& state) {
  OurFrame frame;
  for (auto _ : state) {
    frame.Draw(false);
    benchmark::DoNotOptimize(frame.screen.Dev().BackBuffer()[300 * 800 + 400]);
  }
}

void BM_FrameOursWithText(benchmark::State& state) {
  OurFrame frame;
  for (auto _ : state) {
    frame.Draw(true);
    benchmark::DoNotOptimize(frame.screen.Dev().BackBuffer()[300 * 800 + 400]);
  }
}

// World units to back-buffer pixels, as the game's camera maps them (at depth z).
constexpr float kHalfView = 413.98f;
float PixelX(float x, float z) {
  return 400 + x * 400 / kHalfView * 1000 / (1000 - z);
}
float PixelY(float y, float z) {
  return 300 + y * 300 / kHalfView * 1000 / (1000 - z);
}

// The same sprites and bars through SDL's software renderer into an 800 x 600 ARGB surface.
struct SdlFrame {
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };

  SdlFrame() : sprites(BusyFrame()) {
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) return;
    renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) return;
    // The atlas as the game loads it: ARGB with opaque pure green made transparent black.
    char* base = SDL_GetBasePath();
    const std::string path = std::string(base ? base : "./") + "test.bmp";
    SDL_free(base);
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(SDL_LoadBMP(path.c_str()));
    if (!loaded) return;
    std::unique_ptr<SDL_Surface, SurfaceFree> argb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return;
    SDL_LockSurface(argb.get());
    for (int y = 0; y < argb->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                              static_cast<ptrdiff_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        if (row[x] == 0xFF00FF00u) row[x] = 0;
      }
    }
    SDL_UnlockSurface(argb.get());
    atlas.reset(SDL_CreateTextureFromSurface(renderer.get(), argb.get()));
    if (!atlas) return;
    SDL_SetTextureBlendMode(atlas.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas.get(), SDL_ScaleModeLinear);
  }

  bool Ready() const { return atlas != nullptr; }

  void Draw() {
    SDL_Renderer* r = renderer.get();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    for (const FrameSprite& s : sprites) {
      const float x0 = PixelX(s.X - s.Width, s.Z), x1 = PixelX(s.X + s.Width, s.Z);
      const float y0 = PixelY(s.Y - s.Height, s.Z), y1 = PixelY(s.Y + s.Height, s.Z);
      v[0] = {{x0, y0}, {255, 255, 255, 255}, {s.U0, s.V0}};
      v[1] = {{x1, y0}, {255, 255, 255, 255}, {s.U1, s.V0}};
      v[2] = {{x1, y1}, {255, 255, 255, 255}, {s.U1, s.V1}};
      v[3] = {{x0, y1}, {255, 255, 255, 255}, {s.U0, s.V1}};
      SDL_RenderGeometry(r, atlas.get(), v, 4, kIndices, 6);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (const FrameBar& b : kBars) {
      const float end = (b.HalfWidth / b.MaxValue) * (2 * b.Value) - b.HalfWidth;
      const float x0 = PixelX(b.X - b.HalfWidth, 0), x1 = PixelX(b.X + end, 0);
      const float y0 = PixelY(b.Y - b.HalfHeight, 0), y1 = PixelY(b.Y + b.HalfHeight, 0);
      const SDL_Color c{static_cast<uint8_t>(b.Colour >> 16), static_cast<uint8_t>(b.Colour >> 8),
                        static_cast<uint8_t>(b.Colour), 255};
      v[0] = {{x0, y0}, c, {0, 0}};
      v[1] = {{x1, y0}, c, {0, 0}};
      v[2] = {{x1, y1}, c, {0, 0}};
      v[3] = {{x0, y1}, c, {0, 0}};
      SDL_RenderGeometry(r, nullptr, v, 4, kIndices, 6);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(r);
  }

  std::vector<FrameSprite> sprites;
  std::unique_ptr<SDL_Surface, SurfaceFree> target;
  std::unique_ptr<SDL_Renderer, RendererFree> renderer;
  std::unique_ptr<SDL_Texture, TextureFree> atlas;
};

void BM_FrameSdl(benchmark::State& state) {
  SdlFrame frame;
  if (!frame.Ready()) {
    state.SkipWithError((std::string("SDL software renderer: ") + SDL_GetError()).c_str());
    return;
  }
  for (auto _ : state) {
    frame.Draw();
    benchmark::DoNotOptimize(static_cast<uint32_t*>(frame.target->pixels)[300 * 800 + 400]);
  }
}

// The bandwidth floor of the frame: what any renderer must at least do to memory. It clears the
// back buffer with memset and reads, for every sprite, each texel row that its pixel rows sample
// across the sprite's cell, summing the texels so the reads cannot be left out.
struct FloorFrame {
  FloorFrame() : sprites(BusyFrame()), backBuffer(800 * 600), atlas(512 * 512) {
    for (size_t i = 0; i < atlas.size(); ++i) atlas[i] = static_cast<uint32_t>(i * 2654435761u);
  }

  uint32_t Draw() {
    std::memset(backBuffer.data(), 0, backBuffer.size() * sizeof(uint32_t));
    uint32_t sum = 0;
#if defined(__SSE2__)
    __m128i wide = _mm_setzero_si128();
#endif
    for (const FrameSprite& s : sprites) {
      const int top = std::max(0, static_cast<int>(std::ceil(PixelY(s.Y - s.Height, s.Z) - 0.5f)));
      const int bottom =
          std::min(600, static_cast<int>(std::ceil(PixelY(s.Y + s.Height, s.Z) - 0.5f)));
      const int firstColumn = static_cast<int>(s.U0 * 512),
                endColumn = static_cast<int>(s.U1 * 512);
      for (int y = top; y < bottom; ++y) {
        const float v = s.V0 + (s.V1 - s.V0) * (static_cast<float>(y - top) + 0.5f) /
                                   static_cast<float>(bottom - top);
        const uint32_t* row = atlas.data() + std::clamp(static_cast<int>(v * 512), 0, 511) * 512;
        int x = firstColumn;
#if defined(__SSE2__)
        for (; x + 4 <= endColumn; x += 4) {
          wide = _mm_add_epi32(wide, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
        }
#endif
        for (; x < endColumn; ++x) sum += row[x];
      }
    }
#if defined(__SSE2__)
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), wide);
    sum += lanes[0] + lanes[1] + lanes[2] + lanes[3];
#endif
    return sum;
  }

  std::vector<FrameSprite> sprites;
  std::vector<uint32_t> backBuffer;
  std::vector<uint32_t> atlas;
};

void BM_FrameFloor(benchmark::State& state) {
  FloorFrame frame;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.Draw());
    benchmark::ClobberMemory();
  }
}

// Ours, SDL's and the floor one after the other in every iteration, each timed on its own, so
// a machine busy with other work slows all three alike; the counters are the medians' ratios,
// and (fast_) the ratios of each one's fastest tenth, the frames least disturbed.
void BM_FrameInterleaved(benchmark::State& state) {
  OurFrame ours;
  SdlFrame sdl;
  FloorFrame floor;
  if (!sdl.Ready()) {
    state.SkipWithError((std::string("SDL software renderer: ") + SDL_GetError()).c_str());
    return;
  }
  std::vector<double> oursTimes, sdlTimes, floorTimes;
  const auto timed = [](std::vector<double>& times, auto&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  };
  for (auto _ : state) {
    timed(oursTimes, [&] {
      ours.Draw(false);
      benchmark::DoNotOptimize(ours.screen.Dev().BackBuffer()[300 * 800 + 400]);
    });
    timed(sdlTimes, [&] {
      sdl.Draw();
      benchmark::DoNotOptimize(static_cast<uint32_t*>(sdl.target->pixels)[300 * 800 + 400]);
    });
    timed(floorTimes, [&] { benchmark::DoNotOptimize(floor.Draw()); });
  }
  // The median, and where the fastest tenth ends.
  const auto quantile = [](std::vector<double>& times, double q) {
    const auto at = times.begin() + static_cast<ptrdiff_t>(static_cast<double>(times.size()) * q);
    std::nth_element(times.begin(), at, times.end());
    return *at;
  };
  const double o = quantile(oursTimes, 0.5), s = quantile(sdlTimes, 0.5),
               f = quantile(floorTimes, 0.5);
  const double o10 = quantile(oursTimes, 0.1), s10 = quantile(sdlTimes, 0.1),
               f10 = quantile(floorTimes, 0.1);
  state.counters["ours_us"] = o;
  state.counters["sdl_us"] = s;
  state.counters["floor_us"] = f;
  state.counters["ours/sdl"] = o / s;
  state.counters["ours/floor"] = o / f;
  state.counters["fast_ours/sdl"] = o10 / s10;
  state.counters["fast_ours/floor"] = o10 / f10;
}

BENCHMARK(BM_FrameOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOursWithText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameInterleaved)->Unit(benchmark::kMicrosecond);

// The console report, keeping each benchmark's best time per frame (over repetitions, when
// --benchmark_repetitions asks for them) for the closing comparison: the best run is the one
// least disturbed by whatever else the machine is doing.
class FrameReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const double t = run.GetAdjustedRealTime();
      auto [it, fresh] = best.emplace(run.run_name.function_name, t);
      if (!fresh && t < it->second) it->second = t;
    }
  }
  std::map<std::string, double> best;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FrameReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto ours = reporter.best.find("BM_FrameOurs");
  const auto sdl = reporter.best.find("BM_FrameSdl");
  const auto floor = reporter.best.find("BM_FrameFloor");
  if (ours != reporter.best.end() && sdl != reporter.best.end() && ours->second > 0) {
    std::printf(
        "best frame: ours %.1f us, SDL software renderer %.1f us, SDL / ours = %.2f, "
        "ours / SDL = %.2f\n",
        ours->second, sdl->second, sdl->second / ours->second, ours->second / sdl->second);
  }
  if (ours != reporter.best.end() && floor != reporter.best.end() && floor->second > 0) {
    std::printf(
        "bandwidth floor (memset of the back buffer, read of the frame's texels) %.1f us, "
        "ours / floor = %.2f\n",
        floor->second, ours->second / floor->second);
  }
  return 0;
}
