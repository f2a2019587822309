// The Support module: the game's one overlap test.
#pragma once

class GameObject;

// True when A and B overlap as open axis-aligned rectangles. Edges are single-precision sums
// and every comparison is strict, so rectangles that only touch do not overlap.
bool Collide(const GameObject& A, const GameObject& B);
