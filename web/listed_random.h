// ListedRandom: between the game and the page's host, Rnd returns listed values in order,
// starting again after the last, and Randomize changes nothing: the simulator's --rnd, so that a
// replay made with listed values plays on the page to the same frames.
#pragma once

#include <utility>
#include <vector>

#include "services/forwarding_host.h"

class ListedRandom final : public ForwardingHost {
 public:
  ListedRandom(Host& inner, std::vector<float> values)
      : ForwardingHost(inner), Values_(std::move(values)) {}

  void Randomize() override {}
  float Rnd() override {
    const float value = Values_[Next_];
    Next_ = (Next_ + 1) % Values_.size();
    return value;
  }

 private:
  std::vector<float> Values_;
  size_t Next_ = 0;
};
