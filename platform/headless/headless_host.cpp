// Scripted input, fixed clock and in-memory frames for runs without a display.
#include "platform/headless/headless_host.h"

#include <SDL.h>

#include <utility>

#include "platform/files/data_folder.h"

HeadlessHost::HeadlessHost(std::vector<FrameInput> script, uint32_t seed)
    : Script_(std::move(script)), Seed_(seed), Random_(seed) {}

void HeadlessHost::SetRandomValues(std::vector<float> values) {
  Values_ = std::move(values);
  // The new list may be shorter than the old one, so a kept index could lie past its end.
  NextValue_ = 0;
}

void HeadlessHost::OpenWindow() {
  WindowOpen_ = true;
}
void HeadlessHost::Show() {
  Shown_ = true;
}

std::string HeadlessHost::ProgramFolder() {
  // A folder set by the caller is used as it stands, with no search for the data file.
  if (!Folder.empty()) return Folder.back() == '/' ? Folder : Folder + "/";
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return FindDataFolder(folder);
}

uint32_t HeadlessHost::GetTickCount() {
  if (Clock) return Clock();
  // Frame 1 reads 100016 and frame 3 reads 100050. The product is taken in 64 bits because frame *
  // 1000 would overflow 32 bits after some two million frames.
  return 100000u + static_cast<uint32_t>(static_cast<int64_t>(Frame_) * 1000 / 60);
}

void HeadlessHost::Randomize() {
  Random_.Seed(Seed_);
}

float HeadlessHost::Rnd() {
  float value;
  if (Values_.empty()) {
    value = Random_.Next();
  } else {
    value = Values_[NextValue_];
    NextValue_ = (NextValue_ + 1) % Values_.size();
  }
  if (OnRnd) OnRnd(value);
  return value;
}

void HeadlessHost::FrameStarting() {
  // Throwing before the count goes up keeps Frame_ within the script's size, so ReadMouse and
  // ReadKeyboard can index Frame_ - 1. Shortening the script through Script() during a run would
  // break this.
  if (static_cast<size_t>(Frame_) >= Script_.size()) throw EndOfInput{};
  ++Frame_;
}

int HeadlessHost::ReadMouse(MouseEvent* buffer, int capacity) {
  // A scripted frame makes at most four events: motion across and down, and the two buttons.
  constexpr int kMostEventsPerFrame = 4;
  // Too small a buffer gets nothing rather than a part, and Buttons_ stays as it was, so a button
  // change is still reported by a later call.
  if (Frame_ < 1 || capacity < kMostEventsPerFrame) return 0;
  const FrameInput& in = Script_[static_cast<size_t>(Frame_ - 1)];
  int n = 0;
  if (in.dx != 0) buffer[n++] = {MouseCode::X, in.dx};
  if (in.dy != 0) buffer[n++] = {MouseCode::Y, in.dy};
  // The script holds button states, but events mark changes: a button held for three frames gives
  // one 0x80 event, then one 0 on release.
  if (in.b0 != Buttons_[0]) buffer[n++] = {MouseCode::Button0, in.b0 ? 0x80 : 0};
  if (in.b1 != Buttons_[1]) buffer[n++] = {MouseCode::Button1, in.b1 ? 0x80 : 0};
  Buttons_[0] = in.b0;
  Buttons_[1] = in.b1;
  return n;
}

void HeadlessHost::ReadKeyboard(uint8_t (&keys)[256]) {
  for (uint8_t& k : keys) k = 0;
  if (Frame_ >= 1 && Script_[static_cast<size_t>(Frame_ - 1)].esc) keys[1] = 0x80;
}

void HeadlessHost::Present(const uint32_t* pixels, int width, int height) {
  ++Presented_;
  // Such a frame is still counted, but LastFrame_ keeps its old pixels and OnPresent is not
  // called.
  if (pixels == nullptr) return;  // a run that rasterises nothing
  LastFrame_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  if (OnPresent) OnPresent(pixels, width, height);
}
