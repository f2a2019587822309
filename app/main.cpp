// Starvolley: opens the game's window and hands over to the form's Load handler, which runs
// the game until the player ends it.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "core/form1.h"
#include "platform/dx8.h"
#include "platform/errors.h"
#include "platform/inputs.h"
#include "platform/sdl/sdl_host.h"

namespace {
int Fail(const char* what) {
  std::fprintf(stderr, "starvolley: %s\n", what);
  // Where a display exists the player may have started us without a terminal: say it there too.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Starvolley", what, nullptr);
  return 1;
}
}  // namespace

int main() {
  try {
    SdlHost host;
    Inputs inputs;
    DX8 dx8(host, inputs);
    Form1 form(dx8, inputs, host);
    form.Form_Load();
  } catch (const EndProgram&) {
    return 0;
  } catch (const PlatformError& e) {
    return Fail(e.what());
  } catch (const RuntimeError& e) {
    return Fail(e.what());
  } catch (const std::bad_alloc&) {
    // By now the window, the atlas and the pools are freed, so the message box has room.
    return Fail("out of memory");
  } catch (const std::exception& e) {
    return Fail(("unexpected failure: " + std::string(e.what())).c_str());
  } catch (...) {
    return Fail("unexpected failure of an unknown kind");
  }
  return 0;
}
