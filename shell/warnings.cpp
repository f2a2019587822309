// The program's warning sink: one line on standard error per warning.
#include "shell/warnings.h"

#include <cstdio>

WarningSink StderrWarnings() {
  return [](const std::string& text) { std::fprintf(stderr, "starvolley: %s\n", text.c_str()); };
}
