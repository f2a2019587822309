// Host: the seam between the game's platform modules and the machine it runs on. SdlHost opens a
// real window, WebHost runs on the page, and HeadlessHost runs the same game from scripted input
// with a fixed clock, keeping its frames in memory, for tests and the simulator; hosts that
// stand between the game and one of these (the shell, the recorder, a replay's input, listed or
// traced random numbers) derive from ForwardingHost.
//
// The contract, call by call, is what keeps a game replayable: for one input script (the frames'
// records) and one seed or list of random values, every host gives the same frames. So only two
// calls may decide what the game does, ReadFrameInput and Rnd (with Randomize); everything else
// a host does must leave the game's state as it found it. In particular the clock never decides
// a frame: the game reads it only for the frames-per-second text it shows.
#pragma once

#include <cstdint>
#include <string>

#include "services/frame_input.h"
#include "services/glyph_loader.h"
#include "services/image_loader.h"

class Host {
 public:
  virtual ~Host() = default;

  // Opens the game's window and its input; a failure throws PlatformError. Decides nothing.
  virtual void OpenWindow() = 0;
  // Makes the window visible. Decides nothing.
  virtual void Show() = 0;
  // The data folder (ends with '/'), where "test.bmp" and the baked glyphs lie: found from the
  // executable, never the working directory (beside it in the build tree, ../share/starvolley/
  // once installed), the root of the page's memory file system on the page, or the folder a test
  // names. The files are the same wherever they lie, so it decides nothing.
  virtual std::string ProgramFolder() = 0;

  // Milliseconds since some fixed moment, as an unsigned 32-bit count that wraps. The game shows
  // it only as the frames-per-second text; nothing the game keeps or draws otherwise follows it,
  // so a host may give the real time (SdlHost, WebHost) or a fixed one (HeadlessHost).
  virtual uint32_t GetTickCount() = 0;
  // Seeds the random generator, from the clock or from a seed the host was given (--seed, a
  // recording's), or not at all where the values are listed. Decides the game: a recording
  // writes down the seed it gave.
  virtual void Randomize() = 0;
  // A uniform random number in [0, 1). Decides the game: the same seed or list gives the same
  // numbers in the same order.
  virtual float Rnd() = 0;
  // Lets the window system handle pending messages once. It only records what they say (motion
  // for the next record, shell commands for the shell); it decides nothing.
  virtual void DoEvents() = 0;

  // Called first thing in every frame; a host that runs out of frames throws EndProgram from
  // here (the end of a script or a recording). Decides nothing else.
  virtual void FrameStarting() {}
  // The player's input for the frame that is beginning, once per frame: everything since the
  // last record, folded into one. The only way the player reaches the game: whatever a device
  // does (mouse, keys, pad) is in the record, so a recording of the records replays the game.
  virtual FrameInput ReadFrameInput() = 0;
  // Shows a finished picture of width x height pixels 0xAARRGGBB (none: pixels is null) and
  // holds the loop to the host's frame rate. It watches; it decides nothing.
  virtual void Present(const uint32_t* pixels, int width, int height) = 0;

  // The decoders the services load the atlas and make the fonts through. They decide only the
  // pixels, never what the game does: a damaged file fails, it is never read differently.
  virtual ImageLoader& Images() = 0;
  virtual GlyphLoader& Glyphs() = 0;
};
