// The mixer on SDL's audio device: under the disk driver a cue reaches the written file and
// mute writes silence; a driver that cannot start leaves one warning line and a silent game.
#include "hosts/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/cues.h"
#include "audio/mixer.h"

namespace {

using audio::Cue;

// The disk driver writes the device's stream to a file, buffer by buffer in real time.
class DiskAudio : public testing::Test {
 protected:
  void SetUp() override {
    File_ = std::filesystem::temp_directory_path() /
            ("sv_audio_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", File_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(File_);
  }

  // Plays the cue for a moment and returns the written samples.
  std::vector<float> Record(bool muted) {
    const audio::CueBank bank;
    audio::Mixer mixer(bank);
    mixer.SetMuted(muted);
    {
      SdlAudio output(mixer, StderrWarnings());
      EXPECT_TRUE(output.Playing()) << output.Problem();
      EXPECT_EQ(output.BufferFrames(), 512);
      mixer.Play(Cue::ShipHit, 0.5f);
      // The driver writes in real time; on a loaded machine it may fall behind, so wait for
      // the bytes rather than for a fixed moment.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      std::error_code ignored;
      while (std::filesystem::file_size(File_, ignored) < kEnoughBytes &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    std::ifstream in(File_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }

  // Three tenths of a second of stereo floats at 48 kHz.
  static constexpr uintmax_t kEnoughBytes = 2u * 14400u * sizeof(float);
  std::filesystem::path File_;
};

TEST_F(DiskAudio, ACueReachesTheDevice) {
  const std::vector<float> samples = Record(false);
  ASSERT_GT(samples.size(), 2u * 4800);  // at least a tenth of a second of stereo
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 1.0f);
}

TEST_F(DiskAudio, MutedWritesSilence) {
  const std::vector<float> samples = Record(true);
  ASSERT_GT(samples.size(), 2u * 4800);
  for (float s : samples) ASSERT_EQ(s, 0.0f);
}

TEST(SdlAudio, ADriverThatFailsLeavesOneWarningAndSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const audio::CueBank bank;
  audio::Mixer mixer(bank);
  std::vector<std::string> warnings;
  std::string problem;
  {
    SdlAudio output(mixer, [&warnings](const std::string& text) { warnings.push_back(text); });
    EXPECT_FALSE(output.Playing());
    problem = output.Problem();
    EXPECT_TRUE(mixer.Play(Cue::PlayerVolley));  // the game goes on asking; nothing breaks
  }
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_FALSE(problem.empty());
  EXPECT_EQ(warnings[0], "no sound: " + problem);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
