// The DX8 module: the one device with its fixed camera, the texture sheets, the two fonts, the
// frame cycle with its frames-per-second count, the drawing services and the object factory.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/game_object.h"
#include "platform/device.h"
#include "platform/font.h"
#include "platform/host.h"
#include "platform/inputs.h"
#include "platform/recorder.h"

class DX8 {
 public:
  // drawsPixels false: the simulator's mode, in which drawing calls are only recorded and
  // nothing is rasterised (no fonts are loaded either).
  DX8(Host& host, Inputs& inputs, bool drawsPixels = true);
  ~DX8();
  DX8(const DX8&) = delete;
  DX8& operator=(const DX8&) = delete;

  // Opens the window and input, makes the two fonts and sets the projection.
  void InitDX8();

  // Reads the mouse, counts frames, sets the camera, clears the back buffer and opens the scene.
  void BeginFrame(uint32_t ClearColour);
  // Closes the scene, shows it and takes the keyboard snapshot.
  void EndFrame();

  // Loads a sheet from the program's folder; opaque pure green becomes transparent black.
  // Throws PlatformError naming the file when it is missing or unreadable.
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
  Device& Dev() { return Device_; }
  const Device& Dev() const { return Device_; }
  void AttachRecorder(Recorder* recorder) { Recorder_ = recorder; }

 private:
  void DrawText(const Font* font, bool large, float TextX, float TextY, std::string_view Text,
                uint32_t Colour);

  Host& Host_;
  Inputs& Inputs_;
  bool DrawsPixels_;
  Device Device_;
  Matrix ProjectionMatrix_{};
  std::unique_ptr<Font> SmallFont_;
  std::unique_ptr<Font> LargeFont_;
  std::deque<Texture> LoadedTextures_;
  std::deque<GameObject> Objects_;
  std::vector<MouseEvent> MouseBuffer_;
  Recorder* Recorder_ = nullptr;
};
