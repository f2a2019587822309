// The CPU presenter's scaler: one 800 x 600 frame scaled to the picture of common screens
// (1024x768 whole, 1080p and 4K letterboxed, 1600x1200 an exact factor of two).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/scale/picture_scaler.h"

namespace {
void BM_Scale(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  std::vector<uint32_t> source(800 * 600);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i * 2654435761u);
  std::vector<uint32_t> screen(static_cast<size_t>(width) * static_cast<size_t>(height));
  PictureScaler scaler;
  scaler.Plan(800, 600, width, height);
  for (auto _ : state) {
    scaler.Scale(source.data(), 800, screen.data(), width);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(screen.size()) * 4);
}
}  // namespace

BENCHMARK(BM_Scale)->Args({1024, 768})->Args({1440, 1080})->Args({1600, 1200})->Args({2880, 2160});

BENCHMARK_MAIN();
