// Scripted input, fixed clock and in-memory frames for runs without a display.
#include "hosts/headless/headless_host.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/files/data_folder.h"

HeadlessHost::HeadlessHost(std::vector<FrameInput> script, uint32_t seed)
    : Script_(std::move(script)), Seed_(seed), Random_(seed) {}

void HeadlessHost::OpenWindow() {
  WindowOpen_ = true;
}
void HeadlessHost::Show() {
  Shown_ = true;
}

std::string HeadlessHost::ProgramFolder() {
  if (!Folder.empty()) return Folder.back() == '/' ? Folder : Folder + "/";
  // The running executable's own folder, from the kernel's link to it.
  std::string exe(4096, '\0');
  // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
  // counts as a failure.
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  if (n <= 0 || static_cast<size_t>(n) >= exe.size()) return "./";
  exe.resize(static_cast<size_t>(n));
  return FindDataFolder(exe.substr(0, exe.rfind('/') + 1));
}

uint32_t HeadlessHost::GetTickCount() {
  if (Clock) return Clock();
  // Frame 1 reads 100016 and frame 60 reads 101000; the product is 64-bit because frame * 1000
  // would overflow 32 bits after 2147483 frames.
  return 100000u + static_cast<uint32_t>(static_cast<int64_t>(Frame_) * 1000 / 60);
}

void HeadlessHost::Randomize() {
  // Drawn_ is not reset here, so NumbersDrawn counts across reseeding.
  Random_.Seed(Seed_);
}

float HeadlessHost::Rnd() {
  ++Drawn_;
  return Random_.Next();
}

void HeadlessHost::FrameStarting() {
  // Tested before the increment: with three records the fourth call throws and Frame_ stays 3,
  // which keeps ReadFrameInput's index inside the script.
  if (static_cast<size_t>(Frame_) >= Script_.size()) throw EndProgram{StopCause::InputEnded};
  ++Frame_;
}

FrameInput HeadlessHost::ReadFrameInput() {
  if (Frame_ < 1) return {};
  return Script_[static_cast<size_t>(Frame_ - 1)];
}

void HeadlessHost::Present(const uint32_t* pixels, int width, int height) {
  ++Presented_;
  // The frame is still counted, but LastFrame_ keeps the earlier picture and OnPresent is not
  // called.
  if (pixels == nullptr) return;  // a run that rasterises nothing
  LastFrame_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  if (OnPresent) OnPresent(pixels, width, height);
}

ImageLoader& HeadlessHost::Images() {
  if (!ImageDecoder) throw PlatformError("the headless host was lent no image loader");
  return *ImageDecoder;
}

GlyphLoader& HeadlessHost::Glyphs() {
  if (GlyphSource) return *GlyphSource;
  // Loaded once and kept, so Folder must be set before the first call.
  if (!BakedGlyphs_)
    BakedGlyphs_.emplace(BakedGlyphLoader::FromFile(ProgramFolder() + kGlyphFileName));
  return *BakedGlyphs_;
}
