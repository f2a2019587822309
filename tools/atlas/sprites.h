// The painters of the atlas's pictures, one group per file.
#pragma once

#include "tools/atlas/canvas.h"
#include "tools/atlas/frame.h"

// The player's ship, its shot, the power-up, the background star and the title cursor.
void DrawPlayerSprites(Canvas& canvas);
// The player's fighter alone, into any frame: its atlas cell, or the desktop icon.
void DrawShip(Canvas& canvas, const Frame& frame);
// Enemy types 1 to 4, pointing down the screen.
void DrawLightEnemies(Canvas& canvas);
// Enemy types 5 to 8, pointing down the screen.
void DrawHeavyEnemies(Canvas& canvas);
// The player's bolt and each enemy type's bolt in its own hue.
void DrawShots(Canvas& canvas);
// The wave-8 mothership, filling its four by four cells but for its lower-left corner.
void DrawBoss(Canvas& canvas);
// The five explosion frames, from the first spark (4) to the last wisp of smoke (0).
void DrawExplosions(Canvas& canvas);
// The title picture and the start and quit buttons; false when the lettering cannot be set.
bool DrawTitleScreen(Canvas& canvas);
