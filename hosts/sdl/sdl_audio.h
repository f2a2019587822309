// The game's sound output: SDL's audio device at 48 kHz, stereo floats, about 10 ms a buffer,
// whose callback runs the mixer. Without a usable device the game goes on silent: one warning,
// never a failure.
#pragma once

#include <SDL.h>

#include <string>

#include "audio/mixer.h"
#include "platform/warnings.h"

class SdlAudio {
 public:
  // Starts SDL's audio subsystem on its own (it needs nothing else of SDL) and opens the
  // default device, playing at once. The mixer must outlive this object. Without a device, warn
  // hears "no sound: WHY" once.
  SdlAudio(audio::Mixer& mixer, const WarningSink& warn);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // True while a device plays; false in a silent game.
  bool Playing() const { return Device_ != 0; }
  // Why the game is silent ("" while it plays).
  const std::string& Problem() const { return Problem_; }
  // The frames of one callback buffer the device settled on.
  int BufferFrames() const { return BufferFrames_; }

 private:
  static void Callback(void* userdata, Uint8* stream, int length);
  void GoSilent(const char* reason, const WarningSink& warn);

  audio::Mixer& Mixer_;
  SDL_AudioDeviceID Device_ = 0;
  bool SubsystemStarted_ = false;
  int BufferFrames_ = 0;
  std::string Problem_;
};
