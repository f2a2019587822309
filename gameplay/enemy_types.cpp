// The enemy type table (stub until written).
#include "core/form1.h"

EnemyType Form1::MakeEnemyType(float, float, float, float, float, float, float, int32_t) { return {}; }
