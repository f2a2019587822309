// Start-up and loops (stub until written).
#include "core/form1.h"
#include "platform/errors.h"

void Form1::Form_Load() {}
void Form1::StartUp() {}
void Form1::TitleFrame() {}
void Form1::StartGame() {}
void Form1::GameFrame() {}
void Form1::End() { throw EndProgram{}; }
