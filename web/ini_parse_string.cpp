// inih's entry point on the page, where the shell's reader (shell/saved_ini.cpp) calls it.
#include <ini.h>

#include "web/ini_text.h"

extern "C" int ini_parse_string(const char* string, ini_handler handler, void* user) {
  return ParseIniText(string, handler, user);
}
