// The DX8 module: device set-up, the frame cycle and the drawing services.
#include "platform/dx8.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/errors.h"
#include "platform/files/bmp_header.h"
#include "platform/files/read_file.h"

namespace {
// The mouse buffer is read into one more record than the device can hold, so one read drains it.
constexpr int kMouseBufferSize = 10001;
// Font sizes in pixels: 10 and 20 points at 96 dots per inch.
constexpr int kSmallFontPixels = 13;
constexpr int kLargeFontPixels = 27;
// Opaque pure green in the atlas is transparent.
constexpr uint32_t kColourKey = 0xFF00FF00;

// A real rounded to the nearest whole pixel, halves to even (the current rounding mode).
int RoundToPixel(float value) {
  return static_cast<int>(std::lrintf(value));
}
}  // namespace

DX8::DX8(Host& host, Inputs& inputs, bool drawsPixels)
    : Host_(host), Inputs_(inputs), DrawsPixels_(drawsPixels), MouseBuffer_(kMouseBufferSize) {}

DX8::~DX8() = default;

void DX8::InitDX8() {
  Host_.OpenWindow();
  Device_.SetAlphaBlend(true);
  if (DrawsPixels_) {
    SmallFont_ = std::make_unique<Font>(kSmallFontPixels);
    LargeFont_ = std::make_unique<Font>(kLargeFontPixels);
  }
  // The field of view comes from 3.14, not pi, and the square view is stretched over 4:3.
  ProjectionMatrix_ = MatrixPerspectiveFovLH(static_cast<float>(3.14 / 4), 1.0f, 0.01f, 1000.0f);
  Device_.SetTransform(TransformState::Projection, ProjectionMatrix_);
}

void DX8::BeginFrame(uint32_t ClearColour) {
  Host_.FrameStarting();
  if (Recorder_) Recorder_->FrameBegins();

  const int n = Host_.ReadMouse(MouseBuffer_.data(), kMouseBufferSize);
  for (int i = 0; i < n; ++i) Inputs_.ApplyMouseEvent(MouseBuffer_[static_cast<size_t>(i)]);

  ++FrameCount;
  // Unsigned differences keep the once-a-second test working across the wrap of the tick.
  const uint32_t t = Host_.GetTickCount();
  if (t - LastFPSTick > 1000u) {
    LastFPSTick = Host_.GetTickCount();
    FPS = FrameCount;
    FrameCount = 0;
  }

  if (!DrawsPixels_) return;
  // The camera never moves: it looks from z 1000 at the origin with y growing downwards.
  const Matrix view = MatrixLookAtLH({0, 0, 1000}, {0, 0, 0}, {0, -1, 0});
  Device_.SetTransform(TransformState::View, view);
  Device_.Clear(ClearColour);
  Device_.BeginScene();
}

void DX8::EndFrame() {
  if (DrawsPixels_) {
    Device_.EndScene();
    Host_.Present(Device_.BackBuffer(), Device::BackBufferWidth, Device::BackBufferHeight);
  } else {
    Host_.Present(nullptr, 0, 0);
  }
  Host_.ReadKeyboard(Inputs_.KeyState);
  if (Recorder_) Recorder_->Keyboard(Inputs_.KeyState[Key::Escape] != 0);
}

const Texture* DX8::LoadTexture(const std::string& FileName) {
  const std::string path = Host_.ProgramFolder() + FileName;
  // Read once, without blocking on a FIFO, and its header checked before the decoder is let
  // near it: a lying header would otherwise have it allocate gigabytes.
  const FileRead file = ReadRegularFile(path, kMaxBmpFileBytes);
  if (!file.Ok) throw PlatformError("the texture \"" + path + "\": " + file.Error);
  const BmpHeader header = CheckBmpHeader(file.Data);
  if (!header.Ok) throw PlatformError("the texture \"" + path + "\": " + header.Error);
  SDL_Surface* loaded =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(file.Data.data(), static_cast<int>(file.Data.size())), 1);
  if (!loaded) {
    throw PlatformError("the texture \"" + path + "\": cannot decode: " + SDL_GetError());
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    throw PlatformError("cannot convert the texture \"" + path + "\": " + SDL_GetError());
  }
  Texture& texture = LoadedTextures_.emplace_back();
  texture.Width = argb->w;
  texture.Height = argb->h;
  texture.Texels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const uint32_t texel = row[x];
      texture
          .Texels[static_cast<size_t>(y) * static_cast<size_t>(argb->w) + static_cast<size_t>(x)] =
          texel == kColourKey ? 0u : texel;
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return &texture;
}

void DX8::DrawObject(const GameObject& Obj) {
  if (Recorder_) Recorder_->Object(Obj);
  if (!DrawsPixels_) return;
  const Matrix world = MatrixMultiply(MatrixIdentity(), MatrixTranslation(Obj.X(), Obj.Y(), 0));
  Device_.SetTransform(TransformState::World, world);
  Obj.DrawMe(Device_, Textures);
}

void DX8::DrawBar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight,
                  float HalfWidth, uint32_t Colour) {
  if (Recorder_) Recorder_->Bar(BarX, BarY, MaxValue, Value, HalfHeight, HalfWidth, Colour);
  if (MaxValue == 0) throw RuntimeError("Division by zero (bar with no maximum)");
  if (!DrawsPixels_) return;
  const float scale = HalfWidth / MaxValue;
  const float twice = 2 * Value;
  const float end = scale * twice - HalfWidth;
  Vertex quad[4] = {};
  quad[0].x = -HalfWidth;
  quad[0].y = -HalfHeight;
  quad[1].x = end;
  quad[1].y = -HalfHeight;
  quad[2].x = end;
  quad[2].y = +HalfHeight;
  quad[3].x = -HalfWidth;
  quad[3].y = +HalfHeight;
  for (Vertex& v : quad) {
    v.z = 10;
    v.color = Colour;
  }
  // Vertex depth 10 and a translation of -10 put the bar at world depth 0.
  const Matrix world = MatrixMultiply(MatrixIdentity(), MatrixTranslation(BarX, BarY, -10));
  Device_.SetTransform(TransformState::World, world);
  Device_.SetTexture(0, nullptr);
  Device_.SetAlphaBlend(false);
  Device_.DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad, sizeof(Vertex));
  Device_.SetAlphaBlend(true);
}

void DX8::DrawSmallText(float TextX, float TextY, std::string_view Text, uint32_t Colour) {
  DrawText(SmallFont_.get(), false, TextX, TextY, Text, Colour);
}

void DX8::DrawLargeText(float TextX, float TextY, std::string_view Text, uint32_t Colour) {
  DrawText(LargeFont_.get(), true, TextX, TextY, Text, Colour);
}

void DX8::DrawText(const Font* font, bool large, float TextX, float TextY, std::string_view Text,
                   uint32_t Colour) {
  if (Recorder_) Recorder_->Text(large, TextX, TextY, Text, Colour);
  if (!DrawsPixels_ || !font) return;
  const TextRect rect{RoundToPixel(TextX), RoundToPixel(TextY), RoundToPixel(TextX + 500),
                      RoundToPixel(TextY + 50)};
  font->DrawText(Device_.BackBuffer(), Device::BackBufferWidth, Device::BackBufferHeight, rect,
                 Text, Colour);
}

GameObject* DX8::NewGameObject(float Z) {
  GameObject& obj = Objects_.emplace_back();
  obj.Z(Z);
  return &obj;
}
