// Enemies (stub until written).
#include "core/form1.h"

void Form1::DoEnemy() {}
void Form1::SpawnEnemy(int32_t, const EnemyType&) {}
