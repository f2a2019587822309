// The page's sound output.
#include "hosts/web/web_audio.h"

#include <emscripten/emscripten.h>

namespace {
// The fallback node's buffer: about 43 ms at 48 kHz, its smallest safe size.
constexpr int kBufferFrames = 2048;

// The worklet's processor, which plays the stereo the page's thread sends it, in the order sent,
// and tells how much it has played; silence while it has none. It runs on the browser's audio
// thread and never calls the program.
EM_JS(const char*, WorkletSource, (), {
  const processor = function() {
    class StarvolleyMixer extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.at = 0;
        this.played = 0;
        this.told = 0;
        const self = this;
        this.port.onmessage = function(e) {
          self.queue.push(e.data);
        };
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1];
        let i = 0;
        while (i < left.length && this.queue.length) {
          const chunk = this.queue[0];
          const frames = Math.min(left.length - i, chunk.length / 2 - this.at);
          for (let k = 0; k < frames; ++k) {
            left[i + k] = chunk[2 * (this.at + k)];
            right[i + k] = chunk[2 * (this.at + k) + 1];
          }
          i += frames;
          this.at += frames;
          if (this.at * 2 >= chunk.length) {
            this.queue.shift();
            this.at = 0;
          }
        }
        this.played += i;
        // Told every 2048 frames (about 43 ms), with the audio clock of the telling, from which
        // the page's thread reckons what was played since: each message wakes that thread.
        if (this.played - this.told >= 2048) {
          this.port.postMessage({played : this.played, time : currentTime});
          this.told = this.played;
        }
        return true;
      }
    } registerProcessor("starvolley-mixer", StarvolleyMixer);
  };
  return allocateUTF8("(" + processor.toString() + ")();");
});

// The mixer heard through an AudioWorklet where the browser has one: the page's thread mixes
// ahead, about 60 ms before what has been played, once an animation frame (and on a slow timer
// when no frames come, in a hidden tab), and sends what it mixed to the worklet in one message,
// its buffer handed over rather than copied; elsewhere through the deprecated
// ScriptProcessorNode, which pulls on the page's thread.
EM_JS(void, OpenPageAudio, (void* output, int bufferFrames, const char* worklet), {
  const source = UTF8ToString(worklet);
  _free(worklet);
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  let context;
  try {
    context = new Context({sampleRate : 48000});
  } catch (e) {
    Module.svAudio = null;
    return;
  }
  const audio = (Module.svAudio = {context});
  function mix(frames) {
    Module.svAudioPulls = (Module.svAudioPulls || 0) + 1;
    return Module._PageMixAudio(output, frames) >> 2;
  }
  function viaScriptProcessor() {
    const node = context.createScriptProcessor(bufferFrames, 0, 2);
    node.onaudioprocess = function(event) {
      const frames = event.outputBuffer.length;
      const at = mix(frames);
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      for (let i = 0; i < frames; ++i) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
      }
    };
    node.connect(context.destination);
    audio.node = node;
    audio.kind = "script processor";
  }
  function viaWorklet() {
    const url = URL.createObjectURL(new Blob([source], {
      type:
        "text/javascript"
    }));
    return context.audioWorklet.addModule(url).then(function() {
      URL.revokeObjectURL(url);
      if (Module.svAudio != audio) return;
      const node = new AudioWorkletNode(context, "starvolley-mixer",
                                        {numberOfInputs : 0, outputChannelCount : [2]});
      node.connect(context.destination);
      audio.node = node;
      audio.kind = "worklet";
      let sent = 0, played = 0, playedAt = 0;
      node.port.onmessage = function(e) {
        played = e.data.played;
        playedAt = e.data.time;
        audio.played = played;  // for the page's test
      };
      // About 60 ms ahead, in whole steps of 512 frames (about 11 ms). What was played is the
      // worklet's last word carried on by the audio clock, never past what was sent.
      const step = 512, lead = 2880;
      audio.pump = function() {
        if (Module.svAudio != audio || context.state != "running") return;
        const heard = Math.min(
            sent, played + Math.max(0, context.currentTime - playedAt) * context.sampleRate);
        const wanted = lead - (sent - heard);
        if (wanted <= 0) return;
        const frames = Math.ceil(wanted / step) * step;
        const at = mix(frames);
        const data = HEAPF32.slice(at, at + 2 * frames);
        node.port.postMessage(data, [data.buffer]);
        sent += frames;
      };
      audio.timer = setInterval(audio.pump, 40);
    });
  }
  const ready = context.audioWorklet && window.AudioWorkletNode
                    ? viaWorklet().catch(function() {
                        if (Module.svAudio == audio) viaScriptProcessor();
                      })
                    : Promise.resolve(viaScriptProcessor());
  ready.then(function() {
    if (Module.svGestured) context.resume().catch(function(){});
  });
});

EM_JS(void, ResumePageAudio, (), {
  Module.svGestured = true;
  if (Module.svAudio) Module.svAudio.context.resume().catch(function(){});
});

EM_JS(void, PumpPageAudio, (), {
  if (Module.svAudio && Module.svAudio.pump) Module.svAudio.pump();
});

EM_JS(void, ClosePageAudio, (), {
  const audio = Module.svAudio;
  if (!audio) return;
  Module.svAudio = null;
  if (audio.timer) clearInterval(audio.timer);
  if (audio.node) {
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
  }
  audio.context.close().catch(function(){});
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* PageMixAudio(void* output, int frames) {
  return static_cast<WebAudio*>(output)->Mix(frames);
}

WebAudio::WebAudio(audio::Mixer& mixer) : Mixer_(mixer) {
  OpenPageAudio(this, kBufferFrames, WorkletSource());
}

WebAudio::~WebAudio() {
  ClosePageAudio();
}

void WebAudio::Resume() {
  ResumePageAudio();
}

void WebAudio::Pump() {
  PumpPageAudio();
}

float* WebAudio::Mix(int frames) {
  const auto count = static_cast<size_t>(frames > 0 ? frames : 0);
  if (Buffer_.size() < count * 2) Buffer_.resize(count * 2);
  Mixer_.Mix(Buffer_.data(), count);
  return Buffer_.data();
}
