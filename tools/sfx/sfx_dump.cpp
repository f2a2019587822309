// sfx_dump: writes every sound cue, as the mixer plays it in the middle at full volume, to
// FOLDER/<cue>.wav (48 kHz, 16-bit stereo), so a person can listen to them and measure them;
// given a number of seconds too, that much of the background music to FOLDER/music.wav.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/cues.h"
#include "audio/mixer.h"

namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& stereo) {
  std::ofstream out(path, std::ios::binary);
  const auto dataBytes = static_cast<uint32_t>(stereo.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // the format chunk's size
  PutLittleEndian(out, 1, 2);   // integer samples
  PutLittleEndian(out, 2, 2);   // channels
  PutLittleEndian(out, audio::kSampleRate, 4);
  PutLittleEndian(out, audio::kSampleRate * 4, 4);  // bytes a second
  PutLittleEndian(out, 4, 2);                       // bytes a frame
  PutLittleEndian(out, 16, 2);                      // bits a sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float s : stereo) {
    const float clamped = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
    const auto value = static_cast<int16_t>(clamped * 32767.0f);
    PutLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: sfx_dump FOLDER [MUSIC_SECONDS]\n");
    return 2;
  }
  const long musicSeconds = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const audio::CueBank bank;
  constexpr size_t kBuffer = 512;
  for (size_t i = 0; i < audio::kCueCount; ++i) {
    const auto cue = static_cast<audio::Cue>(i);
    audio::Mixer mixer(bank);
    mixer.Play(cue);
    // A little past the cue's end, so its tail and a moment of silence are in the file.
    const size_t frames = bank.Samples(cue).size() + audio::kSampleRate / 10;
    std::vector<float> stereo((frames + kBuffer) / kBuffer * kBuffer * 2);
    for (size_t at = 0; at < stereo.size(); at += 2 * kBuffer) mixer.Mix(&stereo[at], kBuffer);
    const auto path = folder / (std::string(audio::TraitsOf(cue).Name) + ".wav");
    if (!WriteWav(path, stereo)) {
      std::fprintf(stderr, "sfx_dump: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  if (musicSeconds > 0) {
    audio::Mixer mixer(bank);
    mixer.SetMusicOn(true);
    const size_t buffers = static_cast<size_t>(musicSeconds) * audio::kSampleRate / kBuffer;
    std::vector<float> stereo(buffers * kBuffer * 2);
    for (size_t at = 0; at < stereo.size(); at += 2 * kBuffer) mixer.Mix(&stereo[at], kBuffer);
    const auto path = folder / "music.wav";
    if (!WriteWav(path, stereo)) {
      std::fprintf(stderr, "sfx_dump: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
