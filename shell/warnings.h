// The warning sink lives in platform/warnings.h, where every layer reaches it; this name stays
// only until the shell's run includes that one itself.
#pragma once

#include "platform/warnings.h"
