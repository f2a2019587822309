// The whole game on the headless host, for tests: scripted input, a fixed clock, a seeded (or
// listed) random generator, and optionally real pixels in memory.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/form1.h"
#include "platform/dx8.h"
#include "platform/errors.h"
#include "platform/headless/headless_host.h"
#include "platform/inputs.h"

struct HeadlessGame {
  enum class Ending { Input, Program };

  explicit HeadlessGame(std::vector<FrameInput> script = {}, bool drawsPixels = false,
                        uint32_t seed = 1)
      : host(std::move(script), seed), dx8(host, inputs, drawsPixels), form(dx8, inputs, host) {}

  // Runs the real Load handler until the script has no frame left or the game ends itself.
  Ending Run() {
    try {
      form.Form_Load();
    } catch (const EndOfInput&) {
      return Ending::Input;
    } catch (const EndProgram&) {
      return Ending::Program;
    }
    return Ending::Input;
  }

  // The loops live inside Form_Load, so a script is given whole before Run; Idle makes one of
  // frames with no input.
  static std::vector<FrameInput> Idle(size_t frames) { return std::vector<FrameInput>(frames); }

  HeadlessHost host;
  Inputs inputs;
  DX8 dx8;
  Form1 form;
};
