// The whole game on the headless host, for tests: scripted input, a fixed clock, a seeded (or
// listed) random generator, and the atlas loaded through SDL's BMP decoder. Nothing draws
// unless a test attaches a sink.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/form1.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "platform/errors.h"
#include "services/dx8.h"
#include "services/inputs.h"

struct HeadlessGame {
  enum class Ending { Input, Program };

  explicit HeadlessGame(std::vector<FrameInput> script = {}, uint32_t seed = 1)
      : host(std::move(script), seed), dx8(host, inputs), form(dx8, inputs, host) {
    host.ImageDecoder = &images;
  }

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

  SdlImageLoader images;
  HeadlessHost host;
  Inputs inputs;
  DX8 dx8;
  Form1 form;
};
