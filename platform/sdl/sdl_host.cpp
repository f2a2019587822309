// The SDL window, presenter, input and run-time services (stub until written).
#include "platform/sdl/sdl_host.h"

// Gives fixed answers for the host's services: time and Rnd stay at 0, no mouse events arrive,
// every key reads as up, and drawing calls do nothing.
struct SdlHost::State {};
SdlHost::SdlHost() : State_(std::make_unique<State>()) {}
// Defaulted here because unique_ptr needs State complete to delete it.
SdlHost::~SdlHost() = default;
void SdlHost::OpenWindow() {}
void SdlHost::Show() {}
std::string SdlHost::ProgramFolder() { return "./"; }
uint32_t SdlHost::GetTickCount() { return 0; }
void SdlHost::Randomize() {}
float SdlHost::Rnd() { return 0; }
void SdlHost::DoEvents() {}
void SdlHost::FrameStarting() {}
int SdlHost::ReadMouse(MouseEvent*, int) { return 0; }
void SdlHost::ReadKeyboard(uint8_t (&keys)[256]) {
  for (auto& k : keys) k = 0;
}
void SdlHost::Present(const uint32_t*, int, int) {}
