// The desktop's sound: the cues made on a starter thread, then the stage and SDL's device.
#include "app/game_sound.h"

#include <exception>
#include <utility>

GameSound::GameSound(WarningSink warn) : Warn_(std::move(warn)) {
  Starter_ = std::thread([this] {
    // Memory running out here leaves the game silent, as a missing device does: an exception let
    // out of a thread would end the program without a word.
    try {
      Bank_ = std::make_unique<audio::CueBank>();
    } catch (const std::exception&) {
      Bank_.reset();
    }
    CuesReady_.store(true, std::memory_order_release);
  });
}

GameSound::~GameSound() {
  Output_.reset();  // the device first, while the cues it plays still exist
  if (Starter_.joinable()) Starter_.join();
}

bool GameSound::Start() {
  if (Stage_.Up() || !Starter_.joinable()) return true;
  if (!CuesReady_.load(std::memory_order_acquire)) return false;
  Starter_.join();
  if (!Bank_) {
    // Up, as far as it goes: silent after one warning, as without a device.
    Warn_("no sound: out of memory while making the sounds");
    return true;
  }
  Stage_.ComeUp(std::move(Bank_));
  Output_.emplace(Stage_.Mixer(), Warn_);
  return true;
}
