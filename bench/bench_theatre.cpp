// The replay theatre's figures on a 30-minute recording (a generated wild game: the ship wanders
// at random and fires most of the time): the scan that opens it, the seek latency at ten points
// visited from anywhere to anywhere (the sought frame drawn and the timeline put over it, as the
// shell shows it; the window's present apart), median and worst; the cost of a shown frame at
// 16x with the picture scaled to 1080p by the CPU scaler, and so the fastest watching speed at
// 60 shown frames a second; and the snapshots' memory. Beside the seeks, the same points reached
// the way without snapshots, a fresh game run from its start. It prints; it never fails.
//   bench_theatre [minutes]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "assembly/game.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/scale/picture_scaler.h"
#include "services/pixel_sink.h"
#include "shell/overlays.h"
#include "shell/theatre/theatre.h"
#include "shell/theatre/timeline_overlay.h"

namespace {
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<FrameInput> WildScript(size_t frames) {
  std::mt19937 random(2024);
  std::vector<FrameInput> script(frames);
  script[0] = {-250, -200, true, false, false};  // START at once
  int dx = 0, dy = 0;
  for (size_t i = 1; i < frames; ++i) {
    if (i % 30 == 0) {
      dx = static_cast<int>(random() % 21) - 10;
      dy = static_cast<int>(random() % 11) - 5;
    }
    script[i] = {dx, dy, random() % 8 != 0, false, false};
  }
  return script;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const size_t frames = static_cast<size_t>(minutes) * 60 * 60;
  SdlImageLoader images;
  HeadlessHost real({}, 1);
  real.ImageDecoder = &images;
  PixelSink screen(real.Glyphs());
  Overlays overlays(real.Glyphs());

  Clock::time_point start = Clock::now();
  Theatre theatre(real, WildScript(frames), 1, screen);
  const double scan = MillisecondsSince(start);
  const int64_t length = theatre.Engine().Length();
  std::printf("recording: %d minutes, %lld frames; the scan that opens it: %.0f ms\n", minutes,
              static_cast<long long>(length), scan);

  std::vector<uint32_t> shown(800 * 600);
  const auto show = [&](uint32_t now) {
    const Picture picture = screen.FinishedPicture();
    std::copy(picture.Pixels, picture.Pixels + shown.size(), shown.begin());
    DrawTimeline({shown.data(), 800, 600}, overlays.SmallFont(), theatre.View(now));
  };

  // Ten points, visited three times over in a shuffled order: every seek starts where the last
  // one ended, forwards and backwards.
  std::vector<int64_t> points;
  for (int i = 0; i < 10; ++i) points.push_back(1 + (length - 1) * i / 9);
  std::vector<int64_t> order;
  std::mt19937 shuffle(7);
  for (int round = 0; round < 3; ++round) {
    std::vector<int64_t> again = points;
    std::shuffle(again.begin(), again.end(), shuffle);
    order.insert(order.end(), again.begin(), again.end());
  }
  std::vector<double> seeks;
  for (int64_t target : order) {
    start = Clock::now();
    theatre.SeekTo(target, 0);
    show(0);
    seeks.push_back(MillisecondsSince(start));
  }
  std::printf("seek (%zu seeks among 10 points): median %.2f ms, worst %.2f ms\n", seeks.size(),
              Median(seeks), *std::max_element(seeks.begin(), seeks.end()));

  // Beside it, the way without snapshots: a fresh game run from its start-up, silently, to the
  // frame before each point (the target's own drawing left out).
  const std::vector<FrameInput> script = WildScript(frames);
  std::vector<double> fromStart;
  for (int64_t target : points) {
    std::vector<FrameInput> upTo(script.begin(), script.begin() + (target - 1));
    start = Clock::now();
    HeadlessHost fresh(std::move(upTo), 1);
    fresh.ImageDecoder = &images;
    Game game(fresh);
    game.Run();
    fromStart.push_back(MillisecondsSince(start));
  }
  std::printf("the same points from the start, without snapshots: median %.2f ms, worst %.2f ms\n",
              Median(fromStart), *std::max_element(fromStart.begin(), fromStart.end()));

  // Watching at 16x from the start of the second minute: sixteen frames a shown frame, the
  // last drawn, the timeline over it, the picture scaled to 1440 x 1080 (full HD's 4:3 box).
  theatre.SeekTo(3600, 0);
  for (int i = 0; i < 6; ++i) theatre.Answer(ShellCommand::TheatreFaster, 0, std::nullopt);
  PictureScaler scaler;
  scaler.Plan(800, 600, 1440, 1080);
  std::vector<uint32_t> screen1080(1440 * 1080);
  const int beats = 600;
  start = Clock::now();
  for (int i = 0; i < beats; ++i) {
    theatre.Beat(0);
    show(0);
    scaler.Scale(shown.data(), 800, screen1080.data(), 1440);
  }
  const double perBeat = MillisecondsSince(start) / beats;
  const double shownPerSecond = 1000.0 / perBeat;
  std::printf(
      "16x at 1080p: %.2f ms a shown frame, %.0f shown frames a second (%.0f game "
      "frames a second): %s at 60 shown frames a second\n",
      perBeat, shownPerSecond, shownPerSecond * theatre.SpeedQuarters() / 4.0,
      shownPerSecond >= 60 ? "keeps up" : "falls behind");
  std::printf("snapshots: %zu, every %lld frames, %.1f MB in all\n", theatre.Engine().Snapshots(),
              static_cast<long long>(SeekEngine::kSnapshotFrames),
              static_cast<double>(theatre.Engine().SnapshotMemory()) / (1024.0 * 1024.0));
  return 0;
}
