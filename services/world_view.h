// WorldView: how the game's fixed camera lays the world onto the 800 x 600 picture. At depth 0
// the picture shows this many world units either side of its centre, across and down alike, so a
// world unit is about 0.966 picture pixels across and 0.725 down. Whatever turns a place on the
// screen into the game's motion (an absolute pointer, the title's free pointer) reads it here.
#pragma once

// 1000 x tan(3.14 / 8): the camera stands 1000 units away with a view 3.14 / 4 radians high.
inline constexpr double kWorldHalfView = 413.98;
