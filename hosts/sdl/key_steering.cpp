// Arrow keys and W A S D into motion, Space and Z into the primary button.
#include "hosts/sdl/key_steering.h"

namespace {
bool IsFireKey(SDL_Scancode key) {
  return key == SDL_SCANCODE_SPACE || key == SDL_SCANCODE_Z;
}
}  // namespace

void KeySteering::KeyPressed(SDL_Scancode key) {
  if (IsFireKey(key)) Steering_.FirePressed();
}

void KeySteering::Reset() {
  Steering_.Reset();
}

void KeySteering::AddTo(FrameInput& input, const uint8_t* state, int count) {
  const auto held = [state, count](SDL_Scancode key) {
    return static_cast<int>(key) < count && state[key] != 0;
  };
  const PadDirections keys{held(SDL_SCANCODE_LEFT) || held(SDL_SCANCODE_A),
                           held(SDL_SCANCODE_RIGHT) || held(SDL_SCANCODE_D),
                           held(SDL_SCANCODE_UP) || held(SDL_SCANCODE_W),
                           held(SDL_SCANCODE_DOWN) || held(SDL_SCANCODE_S)};
  // No stick: the keys are a d-pad, full speed while held, still (fractions dropped) when not.
  Steering_.AddTo(input, {0.0f, 0.0f, keys, held(SDL_SCANCODE_SPACE) || held(SDL_SCANCODE_Z)});
}
