// Opening, feeding and closing SDL's audio device for the mixer.
#include "hosts/sdl/sdl_audio.h"

#include <dlfcn.h>

namespace {
constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 512;  // about 10.7 ms at 48 kHz

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

// ALSA, which SDL may try, prints its own lines about every device it cannot find; without a
// sound card that is a screenful before our one warning. Its messages go nowhere instead.
void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&SayNothing);
  }
  // The library stays loaded: SDL uses it, and it keeps pointing at the handler.
}
}  // namespace

SdlAudio::SdlAudio(audio::Mixer& mixer, const WarningSink& warn) : Mixer_(mixer) {
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    GoSilent(SDL_GetError(), warn);
    return;
  }
  SubsystemStarted_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = audio::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: where the hardware differs, SDL converts to what the mixer writes.
  Device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (Device_ == 0) {
    GoSilent(SDL_GetError(), warn);
    return;
  }
  BufferFrames_ = obtained.samples;
  SDL_PauseAudioDevice(Device_, 0);
}

SdlAudio::~SdlAudio() {
  if (Device_ != 0) SDL_CloseAudioDevice(Device_);
  if (SubsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::GoSilent(const char* reason, const WarningSink& warn) {
  Problem_ = reason && *reason ? reason : "the audio device did not open";
  warn("no sound: " + Problem_);
  if (SubsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SubsystemStarted_ = false;
}

void SdlAudio::Callback(void* userdata, Uint8* stream, int length) {
  auto* self = static_cast<SdlAudio*>(userdata);
  const auto frames = static_cast<size_t>(length) / (kChannels * sizeof(float));
  self->Mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}
