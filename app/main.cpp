// Starvolley: reads the command line, finds the saved settings and best, opens the game's window
// and runs the game inside the shell until the player leaves.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/game_sound.h"
#include "app/window_icon.h"
#include "platform/errors.h"
#include "platform/sdl/sdl_host.h"
#include "shell/best_record.h"
#include "shell/command_line.h"
#include "shell/game_shell.h"
#include "shell/settings.h"
#include "shell/warnings.h"
#include "shell/xdg_paths.h"

namespace {
constexpr int kIconSize = 64;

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
  // A file-size limit makes a save fail with a warning instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);

  const WarningSink warn = StderrWarnings();
  const SaveFolders folders = FindSaveFolders(ProcessEnvironment(), warn);
  SettingsStore settings(folders.Config, warn);
  BestStore best(folders.State, warn);
  try {
    SdlHost host;
    // A missing or damaged atlas is told before any window opens, never as a black window.
    host.Images().Load(host.ProgramFolder() + "test.bmp");
    host.SetIcon(PaintWindowIcon(kIconSize), kIconSize);
    GameShell shell(host, host, settings, settings.Load(), commandLine.Options.Window, best);
    // Sound comes up once a run, before the window; a missing device leaves a silent game.
    GameSound sound(
        shell.CurrentSettings(), [&] { shell.SaveSettings(); }, commandLine.Options.Mute);
    shell.OnNewGame([&](const NewGame& game) { sound.Listen(game.Form); });
    shell.OnNotice([&](uint32_t now) { return sound.Notice(now); });
    shell.OnOtherCommand(
        [&](ShellCommand command) { sound.Command(command, host.GetTickCount()); });
    shell.Run();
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
