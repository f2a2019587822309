// FirstFrameTasks: the work that waits until the first frame is on screen, so that none of it
// holds up the first picture (the gamepad's subsystem, the sound's device). The program fills
// the list before the run, in the order the work should come; the host tries each task after
// every frame it shows, from the first on, until the task says it is done.
#pragma once

#include <functional>
#include <utility>
#include <vector>

class FirstFrameTasks {
 public:
  // task answers true once it is done (or never will be), false to be tried again after the
  // next frame shown.
  void Add(std::function<bool()> task) { Waiting_.push_back(std::move(task)); }

  // A frame has just been shown: every task not yet done is tried, in the order added.
  void FrameShown() {
    if (Waiting_.empty()) return;
    std::erase_if(Waiting_, [](const std::function<bool()>& task) { return task(); });
  }

 private:
  std::vector<std::function<bool()>> Waiting_;
};
