// The seam between the game's platform modules and the machine it runs on. The SDL host opens a
// real window; the headless host runs the same game from scripted input with a fixed clock and
// keeps its frames in memory, for tests and the simulator.
#pragma once

#include <cstdint>
#include <string>

#include "services/frame_input.h"
#include "services/glyph_loader.h"
#include "services/image_loader.h"

class Host {
 public:
  virtual ~Host() = default;

  // Opens the game's window and its input; a failure throws PlatformError.
  virtual void OpenWindow() = 0;
  // Makes the window visible.
  virtual void Show() = 0;
  // The folder the program was started from (ends with '/'): where "test.bmp" lives.
  virtual std::string ProgramFolder() = 0;

  // Milliseconds since some fixed moment, as an unsigned 32-bit count that wraps.
  virtual uint32_t GetTickCount() = 0;
  // Seeds the random generator from the clock (or not at all, where the host fixes the values).
  virtual void Randomize() = 0;
  // A uniform random number in [0, 1).
  virtual float Rnd() = 0;
  // Lets the window system handle pending messages once.
  virtual void DoEvents() = 0;

  // Called first thing in every frame; a host that runs out of frames throws from here.
  virtual void FrameStarting() {}
  // The player's input for the frame that is beginning, once per frame: everything since the
  // last record, folded into one.
  virtual FrameInput ReadFrameInput() = 0;
  // Shows a finished picture of width x height pixels 0xAARRGGBB (none: pixels is null) and
  // holds the loop to the host's frame rate.
  virtual void Present(const uint32_t* pixels, int width, int height) = 0;

  // The decoders the services load the atlas and make the fonts through.
  virtual ImageLoader& Images() = 0;
  virtual GlyphLoader& Glyphs() = 0;
};
