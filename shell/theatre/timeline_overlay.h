// The theatre's marks on the picture: the timeline at the foot (position and length, the marks
// of each wave's announcement and of the ship's loss, the speed, paused), and the small mark a
// taken-over game carries while it runs. Drawn into the shell's copy of the picture, never
// through the game's drawing.
#pragma once

#include "services/font.h"
#include "shell/overlays.h"
#include "shell/theatre/theatre.h"

void DrawTimeline(const OverlayPicture& picture, const Font& small, const TimelineView& view);
void DrawTakenOverMark(const OverlayPicture& picture, const Font& small);
