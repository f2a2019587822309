// The present path's decisions that need no display: the player's forcing and the names of
// Mesa's software rasterisers.
#include "hosts/sdl/present_path.h"

#include <gtest/gtest.h>

// Tables of strings go through ForcedPresentPath, which yields an optional path, and
// IsSoftwareGlRenderer, which yields a yes or no; both must also take a null pointer.
TEST(PresentPath, TheVariableForcesEitherPathAndAnythingElseLeavesTheChoice) {
  EXPECT_EQ(ForcedPresentPath("cpu"), PresentPath::Cpu);
  EXPECT_EQ(ForcedPresentPath("CPU"), PresentPath::Cpu);
  EXPECT_EQ(ForcedPresentPath("gpu"), PresentPath::Gpu);
  // "cpus" starts with a valid name, so matching by prefix would wrongly force the CPU path.
  for (const char* other : {"", "auto", "cpus", "software"}) {
    EXPECT_EQ(ForcedPresentPath(other), std::nullopt) << other;
  }
  EXPECT_EQ(ForcedPresentPath(nullptr), std::nullopt);
}

TEST(PresentPath, MesasSoftwareRasterisersAreKnownByTheirRendererNames) {
  for (const char* software :
       {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer"}) {
    EXPECT_TRUE(IsSoftwareGlRenderer(software)) << software;
  }
  // "Mesa" and "LLVM" also occur in hardware renderers' names, so neither word alone may count as
  // software.
  for (const char* hardware : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                               "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)",
                               "NVIDIA GeForce GTX 1060/PCIe/SSE2", "virgl", ""}) {
    EXPECT_FALSE(IsSoftwareGlRenderer(hardware)) << hardware;
  }
  EXPECT_FALSE(IsSoftwareGlRenderer(nullptr));
}
