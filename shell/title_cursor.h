// The title's cursor led by the shell: the motion that brings it from where the game has it onto
// a place, as the frame's input record gives it. Enter (or the pad's A or Start) on the title
// moves it onto START and presses there; in a window the free pointer leads it to where the
// pointer is over the picture. The game reads only the record, so a recording shows it all.
#pragma once

#include <optional>

#include "core/form1.h"
#include "services/inputs.h"
#include "services/shell_window.h"

// The motion onto the start button's resting centre, with the primary button pressed there.
AddedInput MotionOntoStart(const Form1& form, const Inputs& in);
// The motion onto the place in the world shown at spot on the picture.
AddedInput MotionToSpot(PointerSpot spot, const Inputs& in);
// Whether the cursor is on the quit button, where the pad's A quits as a click does.
bool CursorOnQuit(const Form1& form);
