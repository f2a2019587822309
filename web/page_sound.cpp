// The page's sound: the cues made one an animation frame, then the stage and WebAudio.
#include "web/page_sound.h"

#include <utility>

PageSound::PageSound() : Bank_(std::make_unique<audio::CueBank>(audio::CueBank::OneAtATime{})) {}

PageSound::~PageSound() {
  Output_.reset();
}

void PageSound::MakeNextCue() {
  if (!Bank_ || Bank_->MakeNext()) return;
  Stage_.ComeUp(std::move(Bank_));
  Output_.emplace(Stage_.Mixer());
}

void PageSound::Pump() {
  if (Output_) Output_->Pump();
}
