// The page's sound output.
#include "hosts/web/web_audio.h"

#include <emscripten/emscripten.h>

namespace {
constexpr int kBufferFrames = 2048;  // about 43 ms at 48 kHz: the node's smallest safe size

EM_JS(void, OpenPageAudio, (void* output, int bufferFrames), {
  try {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context({sampleRate : 48000});
    const node = context.createScriptProcessor(bufferFrames, 0, 2);
    node.onaudioprocess = function(event) {
      Module.svAudioPulls = (Module.svAudioPulls || 0) + 1;
      const frames = event.outputBuffer.length;
      const at = Module._PageMixAudio(output, frames) >> 2;
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      for (let i = 0; i < frames; ++i) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
      }
    };
    node.connect(context.destination);
    Module.svAudio = {context, node};
    if (Module.svGestured) context.resume().catch(function(){});
  } catch (e) {
    Module.svAudio = null;
  }
});

EM_JS(void, ResumePageAudio, (), {
  Module.svGestured = true;
  if (Module.svAudio) Module.svAudio.context.resume().catch(function(){});
});

EM_JS(void, ClosePageAudio, (), {
  if (!Module.svAudio) return;
  Module.svAudio.node.onaudioprocess = null;
  Module.svAudio.node.disconnect();
  Module.svAudio.context.close().catch(function(){});
  Module.svAudio = null;
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* PageMixAudio(void* output, int frames) {
  return static_cast<WebAudio*>(output)->Mix(frames);
}

WebAudio::WebAudio(audio::Mixer& mixer) : Mixer_(mixer) {
  OpenPageAudio(this, kBufferFrames);
}

WebAudio::~WebAudio() {
  ClosePageAudio();
}

void WebAudio::Resume() {
  ResumePageAudio();
}

float* WebAudio::Mix(int frames) {
  const auto count = static_cast<size_t>(frames > 0 ? frames : 0);
  if (Buffer_.size() < count * 2) Buffer_.resize(count * 2);
  Mixer_.Mix(Buffer_.data(), count);
  return Buffer_.data();
}
