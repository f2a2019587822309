// The page's events, clock, canvas and gamepad.
#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "hosts/web/page_keys.h"

namespace {
EM_JS(void, TellWatching, (int watching), {
  if (Module.svWatching) Module.svWatching(watching != 0);
});

// How many picture pixels one CSS pixel of the canvas is across, for the pointer before the lock.
// The canvas may hold the picture scaled to the screen's pixels: the picture is 800 across.
EM_JS(double, PicturePixelsPerCssPixel, (const char* canvas), {
  const element = document.querySelector(UTF8ToString(canvas));
  const shown = element ? element.getBoundingClientRect().width : 0;
  return shown > 0 ? 800 / shown : 1;
});

// Whether the mouse's events come from a finger on the canvas (page.js turns touches into them).
EM_JS(int, TouchSteers, (), { return Module.svTouching ? 1 : 0; });

// The page's own handling of the canvas: no menu on the secondary button.
EM_JS(void, QuietCanvas, (const char* canvas), {
  const element = document.querySelector(UTF8ToString(canvas));
  if (element)
    element.addEventListener(
        "contextmenu", function(e) { e.preventDefault(); });
});

// Full screen for the canvas, or the tab again; a browser that refuses leaves it as it is.
EM_JS(void, SwitchPageFullscreen, (const char* canvas, int fullscreen), {
  const element = document.querySelector(UTF8ToString(canvas));
  if (fullscreen && !document.fullscreenElement && element && element.requestFullscreen) {
    element.requestFullscreen().catch(function(){});
  } else if (!fullscreen && document.fullscreenElement) {
    document.exitFullscreen().catch(function(){});
  }
});

// How soon after the pointer lock ends an Escape is still the one that ended it.
constexpr double kLockEscapeMilliseconds = 250;

constexpr int kButtonA = 0;
constexpr int kButtonY = 3;
constexpr int kButtonLeftShoulder = 4;
constexpr int kButtonRightShoulder = 5;
constexpr int kButtonRightTrigger = 7;
constexpr int kButtonBack = 8;
constexpr int kButtonStart = 9;
constexpr int kPadUp = 12, kPadDown = 13, kPadLeft = 14, kPadRight = 15;

bool Held(const EmscriptenGamepadEvent& pad, int button) {
  return button < pad.numButtons && (pad.digitalButton[button] || pad.analogButton[button] > 0.5);
}
}  // namespace

// The browser's events, as functions html5.h can call.
struct WebHostEvents {
  static EM_BOOL Motion(int, const EmscriptenMouseEvent* e, void* host) {
    auto& h = *static_cast<WebHost*>(host);
    const double scale = PicturePixelsPerCssPixel(h.CanvasName_);
    if (h.Waiting_) {
      // The free pointer works the shell's menu.
      h.Spot_ = PointerSpot{static_cast<int>(static_cast<double>(e->targetX) * scale),
                            static_cast<int>(static_cast<double>(e->targetY) * scale)};
      h.Commands_.Push(ShellCommand::MenuPoint);
      return EM_TRUE;
    }
    if (h.Watching_ && !h.Locked_) {
      // The free pointer over the theatre's timeline.
      h.Spot_ = PointerSpot{static_cast<int>(static_cast<double>(e->targetX) * scale),
                            static_cast<int>(static_cast<double>(e->targetY) * scale)};
      h.Commands_.Push(ShellCommand::TheatrePoint);
      return EM_TRUE;
    }
    // Held, the pointer's motion as the mouse gives it, at the player's mouse speed. A finger
    // in play steers the same way, by its motion in the picture's pixels at the mouse speed.
    // Before the lock, and a finger on the title, the game's cursor goes where the pointer is.
    const auto dx = static_cast<int32_t>(e->movementX), dy = static_cast<int32_t>(e->movementY);
    if (h.Locked_) {
      h.Fold_.AddMotion(dx, dy);
    } else if (TouchSteers() && !h.OnTitle_) {
      h.Fold_.AddMotionAt(dx, dy, scale * static_cast<double>(h.MouseSpeed_));
    } else {
      h.Pointer_ = {static_cast<double>(e->targetX) * scale,
                    static_cast<double>(e->targetY) * scale};
      h.PointerMoved_ = true;
    }
    return EM_TRUE;
  }
  static EM_BOOL Button(int type, const EmscriptenMouseEvent* e, void* host) {
    auto& h = *static_cast<WebHost*>(host);
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (h.Waiting_) {
      if (down && e->button == 0) h.Commands_.Push(ShellCommand::MenuClick);
      return EM_TRUE;
    }
    if (h.Watching_ && !h.Locked_) {
      // The theatre takes no pointer lock: a click or a drag on its timeline seeks.
      if (down) {
        // A press comes from the canvas, a release from the window: only the press tells where
        // on the picture it is.
        h.Gesture();
        const double scale = PicturePixelsPerCssPixel(h.CanvasName_);
        h.Spot_ = PointerSpot{static_cast<int>(static_cast<double>(e->targetX) * scale),
                              static_cast<int>(static_cast<double>(e->targetY) * scale)};
      }
      if (e->button == 0) {
        h.Commands_.Push(down ? ShellCommand::TheatrePress : ShellCommand::TheatreRelease);
      }
      return EM_TRUE;
    }
    if (down) {
      h.Gesture();
      if (h.Restart_) h.Restart_();
      // The first click takes the pointer, as the browser allows only in a gesture.
      // A replay is watched, not played: the pointer stays the player's.
      if (!h.Locked_ && !h.Waiting_ && h.TakesPointer_) {
        emscripten_request_pointerlock(h.CanvasName_, EM_TRUE);
      }
    }
    if (e->button == 0) h.Fold_.SetButton(0, down);
    if (e->button == 2) h.Fold_.SetButton(1, down);
    return EM_TRUE;
  }
  static EM_BOOL KeyEvent(int type, const EmscriptenKeyboardEvent* e, void* host) {
    auto& h = *static_cast<WebHost*>(host);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // The browser's own keys (F5, F12, Ctrl+R, Tab) stay the browser's.
    if (e->ctrlKey || e->metaKey) return EM_FALSE;
    const bool ours = std::strcmp(e->key, "Escape") == 0 ||
                      CommandForPageKey(e->key, e->altKey, false).has_value() ||
                      std::strcmp(e->key, "Enter") == 0 ||
                      PlayKeyForCode(e->code) != PlayKey::None ||
                      (h.Watching_ && TheatreCommandForPageKey(e->key, false).has_value());
    h.Key(e->key, e->code, e->altKey, e->repeat, down);
    return ours ? EM_TRUE : EM_FALSE;
  }
  static EM_BOOL LockChange(int, const EmscriptenPointerlockChangeEvent* e, void* host) {
    auto& h = *static_cast<WebHost*>(host);
    if (h.Locked_ && !e->isActive) h.LockLostAt_ = emscripten_get_now();
    h.Locked_ = e->isActive;
    return EM_TRUE;
  }
  static EM_BOOL Blur(int, const EmscriptenFocusEvent*, void* host) {
    auto& h = *static_cast<WebHost*>(host);
    h.Fold_.ReleaseButtons();
    h.EscapeHeld_ = false;
    h.KeysHeld_ = {};
    h.FireKeyHeld_ = false;
    h.Keys_.Reset();
    h.Away();
    return EM_FALSE;
  }
  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* host) {
    auto& h = *static_cast<WebHost*>(host);
    if (e->hidden) h.Away();
    return EM_FALSE;
  }
  static EM_BOOL Resize(int, const EmscriptenUiEvent*, void* host) {
    static_cast<WebHost*>(host)->Redraw_ = true;
    return EM_FALSE;
  }
};

WebHost::WebHost(const char* canvas) : CanvasName_(canvas), Canvas_(canvas) {}

WebHost::~WebHost() {
  if (!Listening_) return;
  emscripten_set_mousemove_callback(CanvasName_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(CanvasName_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE,
                                            nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebHost::OpenWindow() {
  if (!Listening_) Listen();
}

void WebHost::Listen() {
  Listening_ = true;
  QuietCanvas(CanvasName_);
  emscripten_set_mousemove_callback(CanvasName_, this, EM_TRUE, WebHostEvents::Motion);
  emscripten_set_mousedown_callback(CanvasName_, this, EM_TRUE, WebHostEvents::Button);
  // A button let go outside the canvas still ends the hold.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  WebHostEvents::Button);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  WebHostEvents::KeyEvent);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                WebHostEvents::KeyEvent);
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                            WebHostEvents::LockChange);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebHostEvents::Blur);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, WebHostEvents::Visibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                 WebHostEvents::Resize);
}

void WebHost::Gesture() {
  if (Gestured_) return;
  Gestured_ = true;
  if (FirstGesture_) FirstGesture_();
}

void WebHost::Key(const char* key, const char* code, bool alt, bool repeat, bool down) {
  if (down) Gesture();
  if (down && Waiting_ && !alt) {
    // The menu's keys; a held arrow repeats, a held Enter chooses once.
    if (const auto menu = MenuCommandForPageKey(code)) {
      if (!repeat || *menu != ShellCommand::MenuChoose) Commands_.Push(*menu);
      return;
    }
  }
  if (down && Watching_ && !Waiting_ && !alt) {
    if (const auto theatre = TheatreCommandForPageKey(key, repeat)) {
      Commands_.Push(*theatre);
      return;
    }
  }
  if (const PlayKey play = PlayKeyForCode(code); play != PlayKey::None && !alt) {
    // Held keys steer and fire in play; a key let go always counts, so none sticks.
    if (down && Waiting_) return;
    if (down && repeat) return;
    switch (play) {
      case PlayKey::Left:
        KeysHeld_.Left = down;
        break;
      case PlayKey::Right:
        KeysHeld_.Right = down;
        break;
      case PlayKey::Up:
        KeysHeld_.Up = down;
        break;
      case PlayKey::Down:
        KeysHeld_.Down = down;
        break;
      default:
        FireKeyHeld_ = down;
        if (down) Keys_.FirePressed();
        break;
    }
    return;
  }
  if (std::strcmp(key, "Escape") == 0) {
    if (!down) {
      EscapeHeld_ = false;
      return;
    }
    if (repeat) return;
    // With the pointer held, Escape lets it go and the game plays on, as a browser does with
    // the first Escape under a lock (most never tell the page; where one does, the page does
    // the same itself). The next is the game's own, or the shell's Quit while it waits.
    if (Locked_) {
      emscripten_exit_pointerlock();
      return;
    }
    // A browser that lets the lock go on Escape and still tells the page tells the lock's end
    // first: this is that same Escape.
    if (emscripten_get_now() - LockLostAt_ < kLockEscapeMilliseconds) return;
    // Only an Escape that is the game's is down in the frames' keyboard snapshots: one the
    // shell took while it waited (putting the controls away) must not quit in the next frame.
    if (Waiting_) {
      Commands_.Push(ShellCommand::Quit);
    } else {
      EscapeHeld_ = true;
      Fold_.PressEscape();
    }
    return;
  }
  if (!down) return;
  if (std::strcmp(key, "Enter") == 0 && !alt && Restart_) Restart_();
  if (const auto command = CommandForPageKey(key, alt, repeat)) Commands_.Push(*command);
}

void WebHost::Away() {
  if (PausesWhenAway_) Commands_.Push(ShellCommand::WindowAway);
}

GlyphLoader& WebHost::Glyphs() {
  if (!Glyphs_) Glyphs_.emplace(BakedGlyphLoader::FromFile(ProgramFolder() + kGlyphFileName));
  return *Glyphs_;
}

uint32_t WebHost::GetTickCount() {
  return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
}

void WebHost::Randomize() {
  if (FixedSeed_) {
    Seed_ = *FixedSeed_;
  } else {
    const auto now =
        static_cast<uint64_t>(emscripten_get_now() * 1000.0 + emscripten_random() * 1e9);
    Seed_ = static_cast<uint32_t>(now ^ (now >> 32));
  }
  Random_.Seed(Seed_);
}

float WebHost::Rnd() {
  return Random_.Next();
}

void WebHost::ReadPad() {
  Pad_ = {};
  std::array<bool, kPadButtons> held{};
  EmscriptenGamepadEvent pad{};
  if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS &&
      emscripten_get_num_gamepads() > 0 &&
      emscripten_get_gamepad_status(0, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected) {
    Pad_.Connected = true;
    Pad_.State = {
        pad.numAxes > 0 ? static_cast<float>(pad.axis[0]) : 0.0f,
        pad.numAxes > 1 ? static_cast<float>(pad.axis[1]) : 0.0f,
        {Held(pad, kPadLeft), Held(pad, kPadRight), Held(pad, kPadUp), Held(pad, kPadDown)},
        Held(pad, kButtonA) || Held(pad, kButtonRightTrigger)};
    for (int button = 0; button < kPadButtons; ++button) {
      held[static_cast<size_t>(button)] = Held(pad, button);
    }
  }
  const auto pressed = [&](int button) {
    const auto at = static_cast<size_t>(button);
    return held[at] && !PadHeld_[at];
  };
  // The shell's commands as the desktop's pad gives them, each on its press: Start starts the
  // game on the title and pauses and resumes after it; Back asks to quit, which the shell grants
  // only while it waits; in the pause menu A chooses and the d-pad moves; in the theatre its
  // own buttons; on the title A starts the game unless the cursor is on QUIT.
  if (pressed(kButtonStart)) Commands_.Push(ShellCommand::PadStart);
  if (pressed(kButtonBack)) Commands_.Push(ShellCommand::Quit);
  if (Waiting_) {
    static constexpr struct {
      int Button;
      ShellCommand Command;
    } kMenuButtons[] = {{kButtonA, ShellCommand::MenuChoose},
                        {kPadUp, ShellCommand::MenuUp},
                        {kPadDown, ShellCommand::MenuDown},
                        {kPadLeft, ShellCommand::MenuLeft},
                        {kPadRight, ShellCommand::MenuRight}};
    for (const auto& button : kMenuButtons) {
      if (pressed(button.Button)) Commands_.Push(button.Command);
    }
  } else if (Watching_) {
    PadTheatre(pressed);
  } else if (pressed(kButtonA)) {
    Commands_.Push(ShellCommand::PadFire);
  }
  PadHeld_ = held;
}

FrameInput WebHost::ReadFrameInput() {
  Waiting_ = false;
  Spot_.reset();
  FrameInput input = Fold_.Take(EscapeHeld_);
  // The free pointer moved: the cursor goes under it, from where the game last had it.
  if (PointerMoved_ && Cursor_) {
    const auto toward = [](double to, double from) {
      return static_cast<int32_t>(std::clamp(std::round(to - from), -1e9, 1e9));
    };
    input.dx = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{input.dx} + toward(Pointer_[0], Cursor_->X), INT32_MIN, INT32_MAX));
    input.dy = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{input.dy} + toward(Pointer_[1], Cursor_->Y), INT32_MIN, INT32_MAX));
  }
  PointerMoved_ = false;
  // The keys steer at the d-pad's full speed, and the first standard pad as it stood at this
  // animation frame's start, beside the mouse.
  Keys_.AddTo(input, {0.0f, 0.0f, KeysHeld_, FireKeyHeld_});
  if (Pad_.Connected) {
    PadSteering_.AddTo(input, Pad_.State);
  } else {
    PadSteering_.Reset();
  }
  Added_.AddTo(input);
  return input;
}

void WebHost::PadTheatre(const std::function<bool(int)>& pressed) {
  // The replay theatre's buttons, each on its press: A pauses and plays, the shoulders change
  // the speed, the d-pad's left and right step a frame, Y takes over.
  static constexpr struct {
    int Button;
    ShellCommand Command;
  } kButtons[] = {{kButtonA, ShellCommand::TheatrePlayPause},
                  {kButtonLeftShoulder, ShellCommand::TheatreSlower},
                  {kButtonRightShoulder, ShellCommand::TheatreFaster},
                  {kPadLeft, ShellCommand::TheatreStepBack},
                  {kPadRight, ShellCommand::TheatreStepOn},
                  {kButtonY, ShellCommand::TheatreTakeOver}};
  for (const auto& button : kButtons) {
    if (pressed(button.Button)) Commands_.Push(button.Command);
  }
}

void WebHost::Present(const uint32_t* pixels, int width, int height) {
  Canvas_.Present(pixels, width, height);
}

void WebHost::SetWatching(bool watching) {
  Watching_ = watching;
  TellWatching(watching ? 1 : 0);
}

void WebHost::ShowOnCanvas() {
  Canvas_.Flush();
}

void WebHost::SetFullscreen(bool fullscreen) {
  // Asked by the shell (its menu) at a frame's start, soon after the key that chose it: the
  // browser grants it while that gesture is fresh. The page opens in its tab whatever was
  // saved, so the shell's first call, before any gesture, changes nothing.
  if (Gestured_) SwitchPageFullscreen(CanvasName_, fullscreen);
}

bool WebHost::Fullscreen() const {
  EmscriptenFullscreenChangeEvent state{};
  return emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS &&
         state.isFullscreen;
}

void WebHost::HoldPointer(bool held) {
  // Taking the pointer needs a click; letting it go does not.
  if (!held && Locked_) emscripten_exit_pointerlock();
}

bool WebHost::WaitForEvent() {
  Waiting_ = true;
  // The page cannot wait: what happened since the last animation frame is recorded already
  // (the pad's Start and Back too, by ReadPad).
  const bool redraw = Redraw_;
  Redraw_ = false;
  return redraw;
}

void WebHost::ShowStill(const uint32_t* pixels, int width, int height) {
  Present(pixels, width, height);
  ShowOnCanvas();
}
