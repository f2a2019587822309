// DX8's fan-out: every drawing call reaches every attached sink in order, the frame's end
// carries its Escape snapshot, and the host is shown the picture a sink made (or none).
#include <gtest/gtest.h>

#include <vector>

#include "harness/draw_log.h"
#include "hosts/headless/headless_host.h"
#include "platform/errors.h"
#include "services/dx8.h"
#include "services/inputs.h"
#include "services/pixel_sink.h"

namespace {

struct Rig {
  Rig() : host(std::vector<FrameInput>(4)), dx8(host, inputs) { dx8.InitDX8(); }
  // One frame with one call of each kind; Escape down in the frame's record.
  void DrawFrame(GameObject& obj) {
    host.Script()[static_cast<size_t>(host.Frame())].esc = true;
    dx8.BeginFrame(0);
    dx8.DrawObject(obj);
    dx8.DrawBar(1, 2, 100, 50, 3, 4, 0xFF112233u);
    dx8.DrawSmallText(5, 6, "small", 0xFFFFFFFFu);
    dx8.DrawLargeText(7, 8, "large", 0x80FFFFFFu);
    dx8.EndFrame();
  }
  HeadlessHost host;
  Inputs inputs;
  DX8 dx8;
};

TEST(DrawSinks, EverySinkSeesEveryCallAndTheFramesEscape) {
  Rig rig;
  DrawLog first, second;
  rig.dx8.AttachSink(first);
  rig.dx8.AttachSink(second);
  GameObject& obj = *rig.dx8.NewGameObject(0);
  rig.DrawFrame(obj);
  for (const DrawLog* log : {&first, &second}) {
    ASSERT_EQ(log->frames.size(), 2u);  // frame 0 holds draws outside any frame
    const std::vector<Drawn>& frame = log->frames[1];
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].object, &obj);
    EXPECT_EQ(ArgsOf(frame[1]), (BarArgs{1, 2, 100, 50, 3, 4, 0xFF112233u}));
    EXPECT_EQ(frame[2].kind, Drawn::Kind::SmallText);
    EXPECT_EQ(frame[3].kind, Drawn::Kind::LargeText);
    EXPECT_EQ(frame[3].text, "large");
    EXPECT_EQ(log->escape, std::vector<bool>{true});
  }
}

TEST(DrawSinks, WithoutAPictureTheHostIsStillShownEveryFrame) {
  Rig rig;
  DrawLog log;
  rig.dx8.AttachSink(log);
  GameObject& obj = *rig.dx8.NewGameObject(0);
  rig.DrawFrame(obj);
  EXPECT_EQ(rig.host.FramesPresented(), 1);
  EXPECT_TRUE(rig.host.LastFrame().empty());
}

TEST(DrawSinks, TheHostIsShownThePixelSinksPictureBesideARecorder) {
  Rig rig;
  DrawLog log;
  PixelSink screen(rig.host.Glyphs());
  rig.dx8.AttachSink(log);
  rig.dx8.AttachSink(screen);
  GameObject& obj = *rig.dx8.NewGameObject(0);
  const Texture red{1, 1, {0xFFFF0000u}};
  rig.dx8.Textures[0] = &red;
  obj.Intialize(0, 0, 20, 20, 0, 0, 1, 1, 0);
  rig.DrawFrame(obj);
  ASSERT_EQ(rig.host.LastFrame().size(), 800u * 600u);
  EXPECT_EQ(rig.host.LastFrame()[300 * 800 + 386], 0xFFFF0000u);  // world x -15, beside the bar
  EXPECT_EQ(log.Objects().size(), 1u);
}

TEST(DrawSinks, ABarWithNoMaximumReachesTheSinksThenStopsTheRun) {
  Rig rig;
  DrawLog log;
  PixelSink screen(rig.host.Glyphs());
  rig.dx8.AttachSink(log);
  rig.dx8.AttachSink(screen);
  rig.dx8.BeginFrame(0);
  EXPECT_THROW(rig.dx8.DrawBar(0, 0, 0, 10, 2, 32, 0xFF00FF00u), RuntimeError);
  EXPECT_EQ(log.Bars().size(), 1u);  // recorded, as the trace records it before the error
}

TEST(DrawSinks, ThePixelSinkRefusesAnObjectOnASheetOutsideTheTable) {
  Rig rig;
  PixelSink screen(rig.host.Glyphs());
  GameObject obj;
  obj.Intialize(0, 0, 1, 1, 0, 0, 1, 1, 3);
  EXPECT_THROW(screen.Object(obj, TextureTable{}), RuntimeError);
}

}  // namespace
