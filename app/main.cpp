// Starvolley: reads the command line, opens the game's window and hands over to the form's Load
// handler, which runs the game until the player ends it.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_sound.h"
#include "core/form1.h"
#include "platform/errors.h"
#include "platform/sdl/sdl_host.h"
#include "platform/services/dx8.h"
#include "platform/services/inputs.h"
#include "platform/services/pixel_sink.h"
#include "shell/command_line.h"
#include "shell/settings.h"
#include "shell/warnings.h"
#include "shell/xdg_paths.h"

namespace {
int Fail(const char* what) {
  std::fprintf(stderr, "starvolley: %s\n", what);
  // Where a display exists the player may have started us without a terminal: say it there too.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Starvolley", what, nullptr);
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.What != CommandLine::Action::Run) {
    std::fputs(commandLine.Text.c_str(),
               commandLine.What == CommandLine::Action::Print ? stdout : stderr);
    return commandLine.ExitStatus;
  }
  try {
    const WarningSink warn = StderrWarnings();
    SettingsStore settingsStore(FindSaveFolders(ProcessEnvironment(), warn).Config, warn);
    Settings settings = settingsStore.Load();
    SdlHost host;
    // Sound comes up before the window; a missing device leaves a silent game.
    GameSound sound(
        settings, [&] { settingsStore.Save(settings); }, commandLine.Options.Mute);
    host.OnCommand([&](ShellCommand command) { sound.Command(command, host.GetTickCount()); });
    Inputs inputs;
    DX8 dx8(host, inputs);
    // The picture of every frame; a trace or another present path would be attached beside it.
    PixelSink screen(host.Glyphs());
    dx8.AttachSink(screen);
    Form1 form(dx8, inputs, host);
    sound.Listen(form);
    form.Form_Load();
  } catch (const EndProgram&) {
    return 0;
  } catch (const PlatformError& e) {
    return Fail(e.what());
  } catch (const RuntimeError& e) {
    return Fail(e.what());
  }
  return 0;
}
