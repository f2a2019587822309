// Status display (stub until written).
#include "core/form1.h"

void Form1::DrawStatus() {}
void Form1::DrawDefeat() {}
