// The DX8 module: the frame cycle with its frames-per-second count and the frame's input, the
// texture sheets, the drawing services and the object factory. Every drawing call goes to the
// attached drawing sinks (the picture, a trace, a test's log); DX8 itself draws nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "objects/game_object.h"
#include "platform/device/device.h"
#include "services/draw_sink.h"
#include "services/frame_input.h"
#include "services/host.h"
#include "services/inputs.h"

class DX8 {
 public:
  DX8(Host& host, Inputs& inputs);
  DX8(const DX8&) = delete;
  DX8& operator=(const DX8&) = delete;

  // Adds a sink that every later drawing call goes to, after those attached before it. The
  // sink stays the caller's and must outlive its use. Attaching is the only step that may
  // allocate; frames never do.
  void AttachSink(DrawSink& sink);

  // Opens the window and its input.
  void InitDX8();

  // Starts the frame in every sink, reads the frame's input record and applies its mouse part,
  // and counts frames.
  void BeginFrame(uint32_t ClearColour);
  // Takes the keyboard snapshot from the frame's record, finishes the frame in every sink and
  // has the host show the finished picture.
  void EndFrame();

  // Loads a sheet from the program's folder through the host's image loader; opaque pure green
  // becomes transparent black. Throws PlatformError naming the file when it is missing or
  // unreadable.
  const Texture* LoadTexture(const std::string& FileName);

  void DrawObject(const GameObject& Obj);
  void DrawBar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight,
               float HalfWidth, uint32_t Colour);
  void DrawSmallText(float TextX, float TextY, std::string_view Text, uint32_t Colour);
  void DrawLargeText(float TextX, float TextY, std::string_view Text, uint32_t Colour);

  // Makes a new game object with depth Z; it lives as long as this module.
  GameObject* NewGameObject(float Z);

  // Frame counter state: frames counted in the last window, frames since, tick of publication.
  int32_t FPS = 0;
  int32_t FrameCount = 0;
  uint32_t LastFPSTick = 0;

  TextureTable Textures{};

 private:
  void DrawText(TextSize size, float TextX, float TextY, std::string_view Text, uint32_t Colour);

  Host& Host_;
  Inputs& Inputs_;
  std::vector<DrawSink*> Sinks_;
  // The record of the frame under way: its mouse part is applied as the frame begins, its
  // keyboard part as it ends.
  FrameInput Input_{};
  std::deque<Texture> LoadedTextures_;
  std::deque<GameObject> Objects_;
};
