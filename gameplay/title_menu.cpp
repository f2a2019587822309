// Title menu (stub until written).
#include "core/form1.h"

void Form1::DoGUI() {}
