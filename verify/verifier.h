// The verifier: a recording's text in, its result out. It replays the recording with the
// game's own start-up and loops over the headless host, with no sink and no trace, so only the
// rules run; whatever the text holds, it answers with a result and never throws for the text's
// sake.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "verify/run_result.h"

// Frame lines in text (lines that are neither blank nor comments), counted without reading
// them, so a server can refuse a recording over the frame cap before anything runs.
int64_t CountFrameLines(std::string_view text);

// The rules' version a recording names in its "# starvolley rules: N" line among the comments
// before its first frame; 1 when it has none; nullopt for a rules line of another form.
std::optional<int64_t> RecordingRules(std::string_view text);

// The run the recording makes, accepted or rejected with the reason. A recording of more than
// frameCap frames is rejected unrun (the benchmarks raise the cap to time longer runs).
RunResult VerifyRecording(std::string_view text, int64_t frameCap = kFrameCap);
