// ListedRandom: between the game and another host, Rnd returns listed values in order, starting
// again after the last, and Randomize changes nothing: a random file's numbers (the simulator's
// --rnd, the page's &rnd=) in place of the generator's, so a replay made with listed values plays
// to the same frames wherever it runs. With no values listed it passes every call on.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "services/forwarding_host.h"

class ListedRandom final : public ForwardingHost {
 public:
  explicit ListedRandom(Host& inner, std::vector<float> values = {})
      : ForwardingHost(inner), Values_(std::move(values)) {}

  // The values from now on, from the first; an empty list goes back to the host's generator.
  void SetValues(std::vector<float> values) {
    Values_ = std::move(values);
    Next_ = 0;
  }

  void Randomize() override {
    if (Values_.empty()) Inner_.Randomize();
  }
  float Rnd() override {
    if (Values_.empty()) return Inner_.Rnd();
    const float value = Values_[Next_];
    Next_ = (Next_ + 1) % Values_.size();
    return value;
  }

 private:
  std::vector<float> Values_;
  std::size_t Next_ = 0;
};
