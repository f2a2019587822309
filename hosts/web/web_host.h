// WebHost: the page as the game's machine. The canvas shows the 800 x 600 picture (the page's
// style scales it into the largest 4:3 box); the mouse is read as relative motion, through the
// Pointer Lock API once the player has clicked the canvas and over the canvas before that; the
// keys and a gamepad are read from the browser's events. The page's loop cannot block, so the
// host never waits: each animation frame runs one step of the shell, a game frame or, while a
// still is shown (a pause), one look at what happened since the last. It is also the shell's
// window: command keys, full screen, the pointer, and the still picture of a pause.
#pragma once

#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "hosts/input/added_input.h"
#include "hosts/input/device_steering.h"
#include "hosts/input/frame_input_fold.h"
#include "hosts/web/canvas_presenter.h"
#include "hosts/web/page_keys.h"
#include "services/baked_glyph_loader.h"
#include "services/bmp_image_loader.h"
#include "services/host.h"
#include "services/random.h"
#include "services/shell_window.h"

class WebHost : public Host, public ShellWindow {
 public:
  // canvas is the CSS selector of the page's canvas.
  explicit WebHost(const char* canvas);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Host. OpenWindow starts listening to the page's events (once; a second game finds it done).
  void OpenWindow() override;
  void Show() override {}
  // The page's files live in its memory file system: "test.bmp" at its root.
  std::string ProgramFolder() override { return "/"; }
  uint32_t GetTickCount() override;
  void Randomize() override;
  float Rnd() override;
  void DoEvents() override {}
  // The events since the last frame folded into one record, the keys' and the gamepad's
  // steering added (ReadPad).
  FrameInput ReadFrameInput() override;
  // Through the canvas presenter; ShowOnCanvas puts it on the canvas once the animation frame's
  // work is done.
  void Present(const uint32_t* pixels, int width, int height) override;
  ImageLoader& Images() override { return Images_; }
  // The glyphs baked at build time, "glyphs.bin" beside the atlas, read at the first use.
  GlyphLoader& Glyphs() override;

  // ShellWindow. The page's events only record the commands; the shell takes them.
  std::optional<ShellCommand> TakeCommand() override { return Commands_.Take(); }
  void SetFullscreen(bool fullscreen) override;
  bool Fullscreen() const override;
  void HoldPointer(bool held) override;
  // Never waits: true once when the still needs showing again (the page was resized).
  bool WaitForEvent() override;
  void ShellPausesWhenAway() override { PausesWhenAway_ = true; }
  // Where the free pointer is over the picture while the shell waits, in picture pixels.
  std::optional<PointerSpot> PointerInPicture() const override { return Spot_; }
  // Watching a recording in the theatre: the page marks the picture as a replay meanwhile.
  void SetWatching(bool watching) override;
  void SetMouseSpeed(float speed) override {
    Fold_.SetMotionScale(speed);
    MouseSpeed_ = speed;
  }
  void ShowStill(const uint32_t* pixels, int width, int height) override;
  // The page's own keys (page_keys.h).
  std::span<const ControlLine> Controls() const override { return PageControls(); }

  // The page's own. Randomize seeds with seed from now on in place of the clock.
  void FixSeed(uint32_t seed) { FixedSeed_ = seed; }
  // The seed the last Randomize gave the generator: what a recording writes down.
  uint32_t Seed() const { return Seed_; }
  // Called on Enter or a click on the canvas: what the page does once a run is over.
  void OnRestart(std::function<void()> restart) { Restart_ = std::move(restart); }
  // Where the game's cursor (the title's pointer, the ship) stands, in picture pixels, as the
  // last frame left it, and whether the title is showing: before the lock the free pointer
  // brings the cursor under it, and a finger on the title taps its buttons where they are.
  struct Cursor {
    double X = 0;
    double Y = 0;
  };
  void TellCursor(std::optional<Cursor> cursor, bool onTitle) {
    Cursor_ = cursor;
    OnTitle_ = onTitle;
  }
  // Whether a click on the canvas takes the pointer for the game (not while a replay plays).
  void TakePointerOnClick(bool take) { TakesPointer_ = take; }
  // Called with the first user gesture (a click, a key): the page may start its sound then.
  void OnFirstGesture(std::function<void()> gesture) { FirstGesture_ = std::move(gesture); }
  // The shell's additions (Enter and the pad's Start on the title put the cursor on START and
  // press it) go into the next frame's record.
  void AddToNextInput(AddedInput added) override { Added_.Add(added); }
  // The run is over: nothing waits on the menu's keys any more (a run quit from the pause menu
  // ended while it waited), so Enter and a click play again.
  void RunOver() {
    Waiting_ = false;
    Spot_.reset();
  }
  // Lets go every command not yet taken: they were given to a run that is over.
  void ForgetCommands() {
    while (Commands_.Take()) {
    }
  }
  // Puts the last picture presented on the canvas, if a new one came since.
  void ShowOnCanvas();
  // Reads the first standard gamepad, once an animation frame, before its frames: the browser
  // only lets a page poll its pads. Its steering and fire go into the records read until the
  // next reading; its buttons' presses become the shell's commands at once, as the desktop's
  // pad gives them (the pause menu's and the theatre's among them).
  void ReadPad();

 private:
  void Listen();
  void Gesture();
  void Key(const char* key, const char* code, bool alt, bool repeat, bool down);
  // The replay theatre's commands of the buttons pressed since the last animation frame.
  void PadTheatre(const std::function<bool(int)>& pressed);
  // The page went out of sight or lost the focus: the shell pauses, unless it waits already.
  void Away();
  friend struct WebHostEvents;

  const char* CanvasName_;
  CanvasPresenter Canvas_;
  BmpImageLoader Images_;
  std::optional<BakedGlyphLoader> Glyphs_;
  Random Random_;
  std::optional<uint32_t> FixedSeed_;
  uint32_t Seed_ = 0;
  FrameInputFold Fold_;
  // The keys that steer and fire, as they stand; a fire tap since the last record is Keys_'s.
  DeviceSteering Keys_;
  PadDirections KeysHeld_;
  bool FireKeyHeld_ = false;
  // The pad as ReadPad last found it.
  struct PadReading {
    bool Connected = false;
    SteeringState State;
  } Pad_;
  DeviceSteering PadSteering_;
  // A standard pad's buttons (the d-pad's the last four), as last seen.
  static constexpr int kPadButtons = 16;
  std::array<bool, kPadButtons> PadHeld_{};
  AddedToNextInput Added_;  // the shell's, for the next frame's record
  bool EscapeHeld_ = false;
  bool Listening_ = false;
  bool Waiting_ = false;      // the shell waits (a pause): Escape is Quit
  bool Watching_ = false;     // a recording is watched: the theatre's keys and pointer
  bool Locked_ = false;       // the pointer is the game's (Pointer Lock)
  double LockLostAt_ = -1e9;  // when the lock last ended, page milliseconds
  bool Gestured_ = false;
  bool TakesPointer_ = true;
  std::optional<Cursor> Cursor_;
  bool OnTitle_ = false;
  float MouseSpeed_ = 1.0f;
  std::array<double, 2> Pointer_{};  // the free pointer over the picture, in its pixels
  bool PointerMoved_ = false;
  bool Redraw_ = false;
  ShellCommandQueue Commands_;
  bool PausesWhenAway_ = false;
  std::optional<PointerSpot> Spot_;
  std::function<void()> Restart_;
  std::function<void()> FirstGesture_;
};
