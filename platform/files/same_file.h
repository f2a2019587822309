// Whether two of the files a program was given are one: a recording named as its own trace would
// be replaced by it.
#pragma once

#include <string>

// True when a and b name one file: the same device and inode where both exist (whatever links or
// spellings lead there), the same name in the same folder where neither exists yet. A character
// device (a terminal, /dev/null) holds nothing to lose and never counts.
bool NameSameFile(const std::string& a, const std::string& b);
