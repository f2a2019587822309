// What the shell adds to the game's next input record (ShellWindow::AddToNextInput), summed
// until that record is read and then added to it: motion within 32 bits, a press kept. Both
// hosts keep one. Plain C++, no SDL.
#pragma once

#include "services/frame_input.h"
#include "services/shell_window.h"

class AddedToNextInput {
 public:
  // Additions before one record are summed, a press kept.
  void Add(AddedInput added);
  // The sum into the record read now, and nothing kept for the next.
  void AddTo(FrameInput& input);

 private:
  AddedInput Next_;
};
