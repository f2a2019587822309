// A verified result as one line of text, "RESULT key=value ...", as `starvolley-sim --result`
// prints it (docs/trace-format.md).
#pragma once

#include <string>

#include "verify/run_result.h"

// The line without its line feed. A rejected run's reason is the last key and runs to the end
// of the line; any byte of it that is not printable ASCII is shown as '?'.
std::string ResultLine(const RunResult& result);
