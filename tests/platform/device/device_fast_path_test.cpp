// The rectangle fast path (vector filter, rows trimmed to their visible texels), with the
// processor's widest vector units and with the baseline ones, against the plain per-pixel
// reference, bit for bit, on random sheets and rectangles: sprites with transparent margins,
// opaque bodies, soft edges and texels that are transparent but not black, magnified and
// shrunk, on and off the screen, wrapping round.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/device_raster.h"

namespace {
constexpr int kWidth = Device::BackBufferWidth;
constexpr int kHeight = Device::BackBufferHeight;

// A sheet of cells, each a blob: transparent outside (random colour at alpha 0), opaque inside,
// a ring of partial alpha between; some cells empty, some fully opaque.
Texture RandomSheet(std::mt19937& engine, int width, int height) {
  Texture sheet(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height)));
  std::uniform_real_distribution<float> unit(0, 1);
  const int cell = 32;
  for (int cy = 0; cy < height; cy += cell) {
    for (int cx = 0; cx < width; cx += cell) {
      const int kind = static_cast<int>(engine() % 4);  // 0 empty, 1 full, else a blob
      const float mx = static_cast<float>(cx) + unit(engine) * cell;
      const float my = static_cast<float>(cy) + unit(engine) * cell;
      const float radius = 2 + unit(engine) * 14;
      for (int y = cy; y < std::min(cy + cell, height); ++y) {
        for (int x = cx; x < std::min(cx + cell, width); ++x) {
          const auto colour = static_cast<uint32_t>(engine()) & 0x00FFFFFFu;
          const float dx = static_cast<float>(x) - mx, dy = static_cast<float>(y) - my;
          const float d = std::sqrt(dx * dx + dy * dy) - radius;
          uint32_t alpha = 0;
          if (kind == 1 || (kind >= 2 && d < -1)) {
            alpha = 255;
          } else if (kind >= 2 && d < 1) {
            alpha = static_cast<uint32_t>(engine() % 256);
          }
          sheet.Texels[static_cast<size_t>(y * width + x)] = alpha << 24 | colour;
        }
      }
    }
  }
  MarkVisibleTexels(sheet);
  return sheet;
}

TEST(DeviceFastPath, MatchesThePlainPathBitForBit) {
  // Without wide units both fills below take the baseline path; the test still holds.
  SCOPED_TRACE(device_raster::HasWideVectorUnits() ? "wide units: AVX2" : "baseline units only");
  std::mt19937 engine(2024);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<uint32_t> fast(static_cast<size_t>(kWidth * kHeight));
  std::vector<uint32_t> plain(fast.size()), narrow(fast.size());
  for (int sheetNo = 0; sheetNo < 6; ++sheetNo) {
    const int width = 32 << (engine() % 4), height = 32 << (engine() % 3);
    const Texture sheet = RandomSheet(engine, width, height);
    for (int i = 0; i < 250; ++i) {
      for (size_t p = 0; p < fast.size(); p += 97) fast[p] = static_cast<uint32_t>(engine());
      for (size_t p = 0; p < fast.size(); ++p) {
        if (p % 97 != 0) fast[p] = fast[p - p % 97];
      }
      plain = fast;
      device_raster::ScreenRect rect{};
      const float w = 1 + unit(engine) * (engine() % 2 ? 40 : 300);
      const float h = 1 + unit(engine) * (engine() % 2 ? 40 : 300);
      rect.X0 = -50 + unit(engine) * (kWidth + 50);
      rect.Y0 = -50 + unit(engine) * (kHeight + 50);
      rect.X1 = rect.X0 + w;
      rect.Y1 = rect.Y0 + h;
      // Mostly one cell or a few, as sprites use the sheet; sometimes wrapping or mirrored.
      const float du =
          (engine() % 2 ? 32.0f : 4.0f + unit(engine) * 90) / static_cast<float>(width);
      const float dv =
          (engine() % 2 ? 32.0f : 4.0f + unit(engine) * 90) / static_cast<float>(height);
      rect.U0 = static_cast<float>(engine() % 16) / 8 + (engine() % 3 == 0 ? unit(engine) : 0);
      rect.V0 = static_cast<float>(engine() % 16) / 8 + (engine() % 3 == 0 ? unit(engine) : 0);
      rect.U1 = rect.U0 + (engine() % 8 == 0 ? -du : du);
      rect.V1 = rect.V0 + (engine() % 8 == 0 ? -dv : dv);
      rect.Diffuse = engine() % 3 == 0 ? static_cast<uint32_t>(engine()) : 0xFFFFFFFFu;
      const bool blend = engine() % 4 != 0;
      narrow = fast;
      device_raster::FillRect(fast.data(), rect, &sheet, blend);
      device_raster::FillRect(narrow.data(), rect, &sheet, blend,
                              device_raster::VectorUnits::Baseline);
      device_raster::FillRectPlain(plain.data(), rect, &sheet, blend);
      ASSERT_EQ(fast, plain) << "sheet " << sheetNo << " rect " << i << " at " << rect.X0 << ","
                             << rect.Y0 << " size " << w << "x" << h << " uv " << rect.U0 << ","
                             << rect.V0 << " " << rect.U1 << "," << rect.V1 << " blend " << blend;
      ASSERT_EQ(narrow, plain) << "baseline units: sheet " << sheetNo << " rect " << i;
    }
  }
}

// A sheet whose marks are missing, or whose texels changed after they were made and were
// marked again, draws as the plain path does.
TEST(DeviceFastPath, SheetsWithoutMarksOrMarkedAgain) {
  std::mt19937 engine(99);
  Texture sheet = RandomSheet(engine, 64, 64);
  std::vector<uint32_t> fast(static_cast<size_t>(kWidth * kHeight), 0xFF102030u);
  std::vector<uint32_t> plain = fast;
  const device_raster::ScreenRect rect{10.3f, 20.7f, 140.1f, 150.2f, 0, 0, 1, 1, 0xFFFFFFFFu};
  sheet.Visible.clear();
  device_raster::FillRect(fast.data(), rect, &sheet, true);
  device_raster::FillRectPlain(plain.data(), rect, &sheet, true);
  EXPECT_EQ(fast, plain);
  for (uint32_t& texel : sheet.Texels) texel |= 0x01000000u;  // nothing transparent now
  MarkVisibleTexels(sheet);
  device_raster::FillRect(fast.data(), rect, &sheet, true);
  device_raster::FillRectPlain(plain.data(), rect, &sheet, true);
  EXPECT_EQ(fast, plain);
}
}  // namespace
