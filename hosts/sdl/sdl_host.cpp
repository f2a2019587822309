// SdlHost: puts the window and presenter, the event pump that folds each frame's input record,
// the frame pacer, the loaders and the run-time services (clock, random numbers, program
// folder) together behind the host seam.
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "hosts/input/added_input.h"
#include "hosts/sdl/frame_cadence.h"
#include "hosts/sdl/frame_pacer.h"
#include "hosts/sdl/sdl_events.h"
#include "hosts/sdl/sdl_gamepad.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "hosts/sdl/sdl_video.h"
#include "hosts/sdl/x11_session.h"
#include "platform/device/device.h"
#include "platform/errors.h"
#include "platform/files/data_folder.h"
#include "services/baked_glyph_loader.h"
#include "services/random.h"

namespace {
// The window's title.
constexpr const char* kCaption = "Starvolley";
constexpr int kFramesPerSecond = 60;
// Below this much time left the pacer stops sleeping and watches the counter, since a sleep
// may overshoot by about this much.
constexpr double kSpinSeconds = 0.0005;

// Holds the loop until the high-resolution counter reaches until: to the microsecond where
// spin is that far, or within a sleep's precision where spin is 0.
void HoldUntil(uint64_t until, double spin = kSpinSeconds) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now >= until) return;
    const double left = static_cast<double>(until - now) / frequency;
    if (left > spin) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left - spin));
    } else {
      std::this_thread::yield();
    }
  }
}
}  // namespace

struct SdlHost::State {
  SdlVideo Video;
  SdlGamepad Pad;
  SdlEvents Events;
  // The beat where nothing else sets it; after a display's retrace, the pacer's cap alone.
  FrameCadence Cadence{SDL_GetPerformanceFrequency(), kFramesPerSecond};
  FramePacer Pacer{SDL_GetPerformanceFrequency(), kFramesPerSecond};
  Random Generator;
  SdlImageLoader ImageDecoder;
  std::optional<BakedGlyphLoader> BakedGlyphs;
  bool Open = false;
  bool WindowMade = false;
  FirstFrameTasks FirstFrame;
  bool Shown = false;
  bool StartFullscreen = true;
  std::vector<uint32_t> Icon;
  int IconSize = 0;
  AddedToNextInput Added;  // the shell's, for the next frame's record
  std::optional<uint32_t> FixedSeed;
  uint32_t Seed = 0;
  bool Paced = true;
};

SdlHost::SdlHost() : State_(std::make_unique<State>()) {}

SdlHost::~SdlHost() {
  // The window and the video subsystem go first (the State's members), then SDL itself.
  const bool open = State_->Open;
  if (X11WindowLost()) {
    // Tearing down a window the server no longer has only earns an error that Xlib answers
    // with a dump and an exit of its own; the process is ending, so leave it all as it is.
    (void)State_.release();
    return;
  }
  State_.reset();
  if (open) SDL_Quit();
}

void SdlHost::StartDisplay() {
  State_->Open = true;
  PreferX11WhenDisplayIsSet();
  State_->Video.Start();
}

void SdlHost::OpenWindow() {
  // The shell may open the window ahead of the form's start-up, which then finds it open.
  if (State_->WindowMade) return;
  StartDisplay();
  // The window's size before it is fitted to the desktop: the picture's own.
  State_->Video.Open(kCaption, Device::BackBufferWidth, Device::BackBufferHeight,
                     State_->StartFullscreen);
  State_->WindowMade = true;
  WatchX11Errors(State_->Video.Window());
  if (!State_->Icon.empty()) State_->Video.SetIcon(State_->Icon.data(), State_->IconSize);
  State_->Events.AttachPad(State_->Pad);
  State_->Events.AttachPresenter(State_->Video.ChosenPresenter());
}

void SdlHost::Show() {
  if (State_->Shown) return;
  // A damaged picture is told before the window shows, never as a black window: its decoding,
  // begun before the window was made, takes about a millisecond.
  State_->ImageDecoder.FinishPreload();
  State_->Video.Show();
  State_->Events.Capture();
  State_->Shown = true;
}

std::string SdlHost::ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base)
    throw PlatformError(std::string("cannot find the program's folder: ") + SDL_GetError());
  std::string folder = base;
  SDL_free(base);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return FindDataFolder(folder);
}

uint32_t SdlHost::GetTickCount() {
  // Milliseconds since the system started (the monotonic clock), as a 32-bit count that wraps.
  // Counting from the program's own start instead would keep the first frame from publishing
  // its frames-per-second count.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SdlHost::Randomize() {
  if (State_->FixedSeed) {
    State_->Seed = *State_->FixedSeed;
  } else {
    // The wall clock and the time since start-up, so that every run differs.
    const auto wall = static_cast<uint64_t>(std::time(nullptr));
    const uint64_t counter = SDL_GetPerformanceCounter();
    const uint64_t mixed = wall * 2654435761u ^ counter ^ SDL_GetTicks();
    State_->Seed = static_cast<uint32_t>(mixed ^ (mixed >> 32));
  }
  State_->Generator.Seed(State_->Seed);
}

void SdlHost::FixSeed(uint32_t seed) {
  State_->FixedSeed = seed;
}

uint32_t SdlHost::Seed() const {
  return State_->Seed;
}

void SdlHost::SetUnpaced() {
  State_->Paced = false;
  // The hint overrides the renderer's vsync flag when the renderer is made.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

float SdlHost::Rnd() {
  return State_->Generator.Next();
}

void SdlHost::DoEvents() {
  State_->Events.Pump();
}

void SdlHost::FrameStarting() {
  State_->Events.WaitUntilActive();
  ThrowIfWindowLost();
}

bool SdlHost::OnCadence() const {
  return State_->Paced && State_->WindowMade && !State_->Video.ChosenPresenter().WaitsForRetrace();
}

FrameInput SdlHost::ReadFrameInput() {
  // Wait first, so that the input is read as late as the frame allows. A sleep that ends a
  // little late only takes from the margin: the show time is the one to hit exactly.
  if (OnCadence()) HoldUntil(State_->Cadence.ReadInputAt(SDL_GetPerformanceCounter()), 0);
  State_->Events.PumpForFrame(State_->Video.Window(), Device::BackBufferWidth,
                              Device::BackBufferHeight);
  FrameInput input = State_->Events.TakeFrameInput();
  // The gamepad adds what it did since the last frame, beside the mouse, and the shell what it
  // asked for.
  State_->Pad.AddTo(input);
  State_->Added.AddTo(input);
  return input;
}

void SdlHost::Present(const uint32_t* pixels, int width, int height) {
  const bool onCadence = OnCadence();
  if (onCadence) {
    // The presenter's work varies with how much of the picture changed: done before the hold,
    // it counts in the frame's measured work instead of lengthening the gap after its show time.
    State_->Video.Prepare(pixels, width, height);
    HoldUntil(State_->Cadence.ShowAt(SDL_GetPerformanceCounter()));
  }
  State_->Video.Present(pixels, width, height);
  ThrowIfWindowLost();
  State_->FirstFrame.FrameShown();
  if (State_->Paced && !onCadence) HoldUntil(State_->Pacer.HoldUntil(SDL_GetPerformanceCounter()));
}

void SdlHost::AfterFirstFrame(std::function<bool()> task) {
  State_->FirstFrame.Add(std::move(task));
}

void SdlHost::StartPad() {
  State_->Pad.Start();
}

void SdlHost::PreloadImage(const std::string& fileName) {
  State_->ImageDecoder.Preload(ProgramFolder() + fileName);
}

ImageLoader& SdlHost::Images() {
  return State_->ImageDecoder;
}

void SdlHost::LoadGlyphs() {
  if (!State_->BakedGlyphs) {
    State_->BakedGlyphs.emplace(BakedGlyphLoader::FromFile(ProgramFolder() + kGlyphFileName));
  }
}

GlyphLoader& SdlHost::Glyphs() {
  LoadGlyphs();
  return *State_->BakedGlyphs;
}

std::optional<ShellCommand> SdlHost::TakeCommand() {
  return State_->Events.TakeCommand();
}

void SdlHost::SetFullscreen(bool fullscreen) {
  if (!State_->WindowMade) {
    State_->StartFullscreen = fullscreen;
    return;
  }
  State_->Video.SetFullscreen(fullscreen);
}

bool SdlHost::Fullscreen() const {
  return State_->WindowMade ? State_->Video.Fullscreen() : State_->StartFullscreen;
}

void SdlHost::SetWindowedSize(WindowSize size) {
  State_->Video.SetWindowedSize({size.Width, size.Height});
}

std::optional<WindowSize> SdlHost::WindowedSize() {
  if (!State_->WindowMade) return std::nullopt;
  const std::optional<PixelSize> size = State_->Video.PlayerWindowedSize();
  if (!size) return std::nullopt;
  return WindowSize{size->Width, size->Height};
}

void SdlHost::HoldPointer(bool held) {
  State_->Events.HoldPointer(held);
}

void SdlHost::SetWatching(bool watching) {
  State_->Events.SetWatching(watching);
}

bool SdlHost::WaitForEvent() {
  return State_->Events.WaitForEvent();
}

void SdlHost::ShellPausesWhenAway() {
  State_->Events.ShellPausesWhenAway();
}

std::optional<PointerSpot> SdlHost::PointerInPicture() const {
  return State_->Events.PointerInPicture(State_->Video.Window(), Device::BackBufferWidth,
                                         Device::BackBufferHeight);
}

void SdlHost::SetMouseSpeed(float speed) {
  State_->Events.SetMouseSpeed(speed);
}

void SdlHost::AddToNextInput(AddedInput added) {
  State_->Added.Add(added);
}

void SdlHost::FreePointerClicks(bool clicks) {
  State_->Events.FreePointerClicks(clicks);
}

void SdlHost::ShowStill(const uint32_t* pixels, int width, int height) {
  // Not paced: the pacer starts its schedule afresh after a wait this long.
  State_->Video.Present(pixels, width, height);
}

void SdlHost::SetIcon(std::vector<uint32_t> pixels, int size) {
  State_->Icon = std::move(pixels);
  State_->IconSize = size;
  if (State_->WindowMade) State_->Video.SetIcon(State_->Icon.data(), size);
}
