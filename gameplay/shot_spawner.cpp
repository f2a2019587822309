// Shot spawner (stub until written).
#include "core/form1.h"

void Form1::FireShots(const GameObject&, Ship&, int32_t) {}
