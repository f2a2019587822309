// WebAudio: the mixer heard through the page's WebAudio at 48 kHz: through an AudioWorklet fed
// with sound mixed ahead on the page's own thread once an animation frame (the page runs no
// other thread, and the worklet never calls the program), or where the browser has none through
// a ScriptProcessorNode pulling from the mixer on the page's thread. Browsers start sound only
// after a user gesture: the context is made suspended and Resume, called from the first click or
// key, starts it. Where the browser refuses audio the game stays silent, without a word.
#pragma once

#include <vector>

#include "audio/mixer.h"

class WebAudio {
 public:
  // The mixer must outlive this object.
  explicit WebAudio(audio::Mixer& mixer);
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Starts the sound, once the player has given the page a gesture.
  static void Resume();

  // Mixes what the worklet will want next and sends it: once an animation frame, after the
  // frame's game step, so that the sounds it started go out at once.
  void Pump();

  // The WebAudio callback: fills frames of interleaved stereo into this object's buffer.
  float* Mix(int frames);

 private:
  audio::Mixer& Mixer_;
  std::vector<float> Buffer_;
};
