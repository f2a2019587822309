// The DX8 module: the frame cycle, texture loading and the drawing services' fan-out to sinks.
#include "services/dx8.h"

#include <utility>

#include "platform/errors.h"

namespace {
// Opaque pure green in the atlas is transparent.
constexpr uint32_t kColourKey = 0xFF00FF00;
}  // namespace

DX8::DX8(Host& host, Inputs& inputs) : Host_(host), Inputs_(inputs) {}

void DX8::AttachSink(DrawSink& sink) {
  Sinks_.push_back(&sink);
}

void DX8::InitDX8() {
  Host_.OpenWindow();
}

void DX8::BeginFrame(uint32_t ClearColour) {
  Host_.FrameStarting();
  for (DrawSink* sink : Sinks_) sink->FrameBegins(ClearColour);

  // The one read of the player's input this frame. A recorder of real play observes Input_
  // here: it is exactly what the frame goes on to use.
  Input_ = Host_.ReadFrameInput();
  Inputs_.ApplyFrameMouse(Input_);

  ++FrameCount;
  // Unsigned differences keep the once-a-second test working across the wrap of the tick.
  const uint32_t t = Host_.GetTickCount();
  if (t - LastFPSTick > 1000u) {
    LastFPSTick = Host_.GetTickCount();
    FPS = FrameCount;
    FrameCount = 0;
  }
}

void DX8::EndFrame() {
  Inputs_.TakeKeyboardSnapshot(Input_);
  const FrameEnd end{Inputs_.KeyState[Key::Escape] != 0};
  Picture shown;
  for (DrawSink* sink : Sinks_) {
    sink->FrameEnds(end);
    if (!shown.Pixels) shown = sink->FinishedPicture();
  }
  Host_.Present(shown.Pixels, shown.Width, shown.Height);
}

const Texture* DX8::LoadTexture(const std::string& FileName) {
  Texture loaded = Host_.Images().Load(Host_.ProgramFolder() + FileName);
  // Written without a branch, so that the loop runs several texels at a time.
  for (uint32_t& texel : loaded.Texels) texel = texel == kColourKey ? 0u : texel;
  MarkVisibleTexels(loaded);
  return &LoadedTextures_.emplace_back(std::move(loaded));
}

void DX8::DrawObject(const GameObject& Obj) {
  for (DrawSink* sink : Sinks_) sink->Object(Obj, Textures);
}

void DX8::DrawBar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight,
                  float HalfWidth, uint32_t Colour) {
  for (DrawSink* sink : Sinks_) {
    sink->Bar(BarX, BarY, MaxValue, Value, HalfHeight, HalfWidth, Colour);
  }
  if (MaxValue == 0) throw RuntimeError("Division by zero (bar with no maximum)");
}

void DX8::DrawSmallText(float TextX, float TextY, std::string_view Text, uint32_t Colour) {
  DrawText(TextSize::Small, TextX, TextY, Text, Colour);
}

void DX8::DrawLargeText(float TextX, float TextY, std::string_view Text, uint32_t Colour) {
  DrawText(TextSize::Large, TextX, TextY, Text, Colour);
}

void DX8::DrawText(TextSize size, float TextX, float TextY, std::string_view Text,
                   uint32_t Colour) {
  for (DrawSink* sink : Sinks_) sink->Text(size, TextX, TextY, Text, Colour);
}

GameObject* DX8::NewGameObject(float Z) {
  GameObject& obj = Objects_.emplace_back();
  obj.Z(Z);
  return &obj;
}
