// The page's vector comparison of pixels says what memcmp says, wherever in a run the one
// differing pixel lies: in a turn of sixteen, of eight, or in the pixels left over one by one.
#include "platform/scale/pixels_differ.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
TEST(PixelsDiffer, TheVectorFormAgreesWithMemcmpWhereverThePixelDiffers) {
  // Runs of the page's row (800), a tile's row (8), and lengths that leave each turn cut short.
  for (const size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{15}, size_t{16},
                             size_t{17}, size_t{29}, size_t{800}}) {
    std::vector<uint32_t> a(count + 1, 0xFF102030u);
    std::vector<uint32_t> b = a;
    // Shifted by one pixel too: rows of the picture start anywhere, not on 16 bytes.
    for (const size_t start : {size_t{0}, size_t{1}}) {
      const size_t length = count;
      EXPECT_FALSE(PixelsDifferByVectors(a.data() + start, b.data() + start, length)) << count;
      for (size_t at = 0; at < length; ++at) {
        // One bit in the highest byte and one in the lowest: no lane of the vector is missed.
        for (const uint32_t bit : {0x80000000u, 1u}) {
          b[start + at] ^= bit;
          const bool differs = PixelsDifferByVectors(a.data() + start, b.data() + start, length);
          EXPECT_EQ(differs,
                    std::memcmp(a.data() + start, b.data() + start, length * sizeof(uint32_t)) != 0)
              << "count " << count << ", start " << start << ", pixel " << at;
          EXPECT_TRUE(differs) << "count " << count << ", pixel " << at;
          b[start + at] ^= bit;
        }
      }
    }
  }
}
}  // namespace
