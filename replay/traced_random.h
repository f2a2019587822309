// TracedRandom: the trace's R lines, hooked one way for every program. Between the game and
// another host it passes every call on and writes each random number the game draws to the
// trace it is given. The simulator puts one over the headless host; the recorder of real play
// is one, with a trace for each game.
#pragma once

#include "replay/trace_writer.h"
#include "services/forwarding_host.h"

class TracedRandom : public ForwardingHost {
 public:
  // writer (none: nothing is written until TraceTo) must outlive its use here.
  explicit TracedRandom(Host& inner, TraceWriter* writer = nullptr)
      : ForwardingHost(inner), Writer_(writer) {}

  // The trace the numbers go to from now on; none: they go unwritten.
  void TraceTo(TraceWriter* writer) { Writer_ = writer; }

  float Rnd() override {
    const float value = Inner_.Rnd();
    if (Writer_) Writer_->Rnd(value);
    return value;
  }

 private:
  TraceWriter* Writer_;
};
