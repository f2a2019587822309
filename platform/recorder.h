// What the drawing services report when a run is being recorded (the simulator's trace).
// With no recorder attached the services only test one pointer.
#pragma once

#include <cstdint>
#include <string_view>

class GameObject;

class Recorder {
 public:
  virtual ~Recorder() = default;
  virtual void FrameBegins() = 0;  // before the mouse is read
  virtual void Object(const GameObject& obj) = 0;
  virtual void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight,
                   float HalfWidth, uint32_t Colour) = 0;
  virtual void Text(bool large, float TextX, float TextY, std::string_view text,
                    uint32_t Colour) = 0;
  virtual void Keyboard(bool escapeDown) = 0;  // the snapshot taken at the end of the frame
};
