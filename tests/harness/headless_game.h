// The whole game on the headless host, for tests: scripted input, a fixed clock, a seeded (or
// listed) random generator, and the atlas loaded through SDL's BMP decoder. It is put together
// as every program puts it (Game); nothing draws unless a test attaches a sink.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "assembly/game.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "replay/listed_random.h"

struct HeadlessGame {
  explicit HeadlessGame(std::vector<FrameInput> script = {}, uint32_t seed = 1)
      : host(std::move(script), seed), random(host), game(random) {
    host.ImageDecoder = &images;
  }

  // Runs the real Load handler until the script has no frame left (InputEnded) or the game
  // ends itself (GameEnded).
  StopCause Run() { return game.Run(); }

  // The loops live inside Form_Load, so a script is given whole before Run; Idle makes one of
  // frames with no input.
  static std::vector<FrameInput> Idle(size_t frames) { return std::vector<FrameInput>(frames); }

  SdlImageLoader images;
  HeadlessHost host;
  // Empty until a test lists the values Rnd returns.
  ListedRandom random;
  Game game;
  Inputs& inputs = game.In;
  DX8& dx8 = game.Dx8;
  Form1& form = game.Form;
};
