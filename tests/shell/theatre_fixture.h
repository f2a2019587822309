// What the theatre's tests share: a long recorded fight (the ship sways under the waves and fires
// until it is lost), the straight replay's pictures and trace records of chosen frames on the
// headless host, and a sink that keeps the trace records of each frame it sees drawn.
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assembly/game.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/files/line_file.h"
#include "replay/trace_writer.h"
#include "services/draw_sink.h"
#include "services/pixel_sink.h"

namespace theatre_test {
constexpr uint32_t kSeed = 5;

// Starts at once, puts the ship low in the middle and sways it 300 units while firing: waves
// fall, power-ups drop, the ship is hit and in the end lost.
inline std::vector<FrameInput> FightScript(size_t frames) {
  std::vector<FrameInput> script(frames);
  script[0] = {-250, -200, true, false, false};
  script[1] = {250, 400, true, false, false};
  for (size_t i = 2; i < script.size(); ++i) {
    script[i] = {(i / 100) % 2 == 0 ? 3 : -3, 0, true, false, false};
  }
  return script;
}

// The trace records of each frame drawn (the frame's own line numbered by frameNumber).
class FrameTraceLog final : public DrawSink {
 public:
  FrameTraceLog(std::function<int64_t()> frameNumber, const bool& gameStarted)
      : Number_(std::move(frameNumber)), GameStarted_(gameStarted) {
    // The records go to a file in memory, read back after each frame.
    Fd_ = memfd_create("frame-trace", 0);
    Out_ = LineFile::Borrow(Fd_);
    Writer_ = std::make_unique<TraceWriter>(Out_);
  }
  ~FrameTraceLog() override {
    Writer_.reset();
    close(Fd_);
  }
  std::map<int64_t, std::string> Frames;

  void FrameBegins(uint32_t) override {
    Current_ = Number_();
    Writer_->Frame(static_cast<int32_t>(Current_), GameStarted_);
  }
  void Object(const GameObject& obj, const TextureTable&) override { Writer_->Object(obj); }
  void Bar(float x, float y, float max, float value, float hh, float hw, uint32_t c) override {
    Writer_->Bar(x, y, max, value, hh, hw, c);
  }
  void Text(TextSize size, float x, float y, std::string_view text, uint32_t c) override {
    Writer_->Text(size == TextSize::Large, x, y, c, text);
  }
  void FrameEnds(const FrameEnd& end) override {
    Writer_->Keyboard(end.EscapeDown);
    Writer_->Flush();
    struct stat written {};
    fstat(Fd_, &written);
    const auto length = static_cast<size_t>(written.st_size);
    std::string text(length - Taken_, '\0');
    if (pread(Fd_, text.data(), text.size(), static_cast<off_t>(Taken_)) < 0) text.clear();
    Frames[Current_] = std::move(text);
    Taken_ = length;
  }

 private:
  std::function<int64_t()> Number_;
  const bool& GameStarted_;
  int Fd_ = -1;
  LineFile Out_;
  size_t Taken_ = 0;
  int64_t Current_ = 0;
  std::unique_ptr<TraceWriter> Writer_;
};

// The straight replay of script on the headless host: the pictures and trace records of the
// frames asked for.
struct StraightReplay {
  std::map<int64_t, std::vector<uint32_t>> Pictures;
  std::map<int64_t, std::string> Trace;
  int64_t FramesShown = 0;

  StraightReplay(const std::vector<FrameInput>& script, const std::set<int64_t>& frames) {
    SdlImageLoader images;
    HeadlessHost host(script, kSeed);
    host.ImageDecoder = &images;
    Game game(host);
    PixelSink screen(host.Glyphs());
    FrameTraceLog log([&host] { return host.Frame(); }, game.Form.GameStarted);
    game.AttachSink(screen);
    game.AttachSink(log);
    host.OnPresent = [&](const uint32_t* pixels, int width, int height) {
      FramesShown = host.Frame();
      if (frames.count(host.Frame())) {
        Pictures[host.Frame()].assign(pixels, pixels + static_cast<size_t>(width * height));
      }
    };
    game.Run();
    for (int64_t frame : frames) Trace[frame] = log.Frames[frame];
  }
};
}  // namespace theatre_test
