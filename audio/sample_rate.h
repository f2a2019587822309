// The one rate every sound is made and played at: the device is opened at it too, so nothing
// is resampled on the way out.
#pragma once

namespace audio {
inline constexpr int kSampleRate = 48000;
}  // namespace audio
