// Starvolley: reads the command line, finds the saved settings and best, opens the game's window
// and runs the game inside the shell until the player leaves.
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/error_box.h"
#include "app/game_board.h"
#include "app/game_sound.h"
#include "app/window_icon.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/errors.h"
#include "platform/files/quoted_excerpt.h"
#include "platform/files/standard_descriptors.h"
#include "platform/warnings.h"
#include "replay/file_error.h"
#include "replay/file_text.h"
#include "replay/play_recorder.h"
#include "replay/recording.h"
#include "replay/replay_input.h"
#include "shell/best_record.h"
#include "shell/command_line.h"
#include "shell/game_shell.h"
#include "shell/pictures_folder.h"
#include "shell/recent_runs.h"
#include "shell/run_hosts.h"
#include "shell/settings.h"
#include "shell/xdg_environment.h"
#include "shell/xdg_paths.h"

namespace {
int Fail(const char* what) {
  std::fprintf(stderr, "starvolley: %s\n", what);
  // Where a display exists the player may have started us without a terminal: say it there too.
  ShowErrorBox(what);
  return 1;
}

// A file the command line named that cannot be used: one line, the status of a bad command line,
// and nothing shown.
int BadFile(const FileError& e) {
  std::fprintf(stderr, "starvolley: %s\n", e.what());
  return 2;
}

// The time demo's line: "N frames in S s: F frames per second".
void PrintFrameRate(const ReplayInput& replay) {
  const double seconds = replay.Seconds();
  const auto frames = static_cast<long long>(replay.FramesPlayed());
  std::printf("%lld frames in %.2f s: %.1f frames per second\n", frames, seconds,
              seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
}
}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a file or the display, so that a closed standard error never becomes
  // the X connection or a recording.
  const FilledDescriptors filled = OpenClosedStandardDescriptors();
  // Before any library reads the environment or starts a thread.
  DropInvalidXdgValues();
  const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.What != CommandLine::Action::Run) {
    std::fputs(commandLine.Text.c_str(),
               commandLine.What == CommandLine::Action::Print ? stdout : stderr);
    return commandLine.ExitStatus;
  }
  // A file-size limit makes a save fail with a warning instead of killing the game, and a trace
  // piped into a reader that stops early ("| head") stops the trace with a warning, not the game.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  const GameOptions& options = commandLine.Options;
  // A file meant for a standard output the game was started without would go to /dev/null.
  for (const auto& [option, file] :
       {std::pair{"--record", &options.Record}, std::pair{"--trace", &options.Trace}}) {
    const int named = *file ? StandardOutputNamed(**file) : -1;
    if (named > 0 && filled.Closed[named]) {
      std::fprintf(stderr, "starvolley: %s %s: standard %s is closed\n", option,
                   QuoteFileName(**file).c_str(), named == 1 ? "output" : "error");
      return 2;
    }
  }
  const WarningSink warn = StderrWarnings();
  const SaveFolders folders = FindSaveFolders(ProcessEnvironment(), warn);
  // A recording to replay ("last", "last-2", ...: a recent run's) is read and checked whole
  // before anything is shown.
  std::string replayFile;
  std::optional<Recording> recording;
  if (options.Replay) {
    try {
      replayFile = ReplayFile(*options.Replay, options.Trace, folders.State);
      recording = ParseRecording(ReadFileText(replayFile), DisplayName(replayFile));
    } catch (const FileError& e) {
      return BadFile(e);
    }
  }

  SettingsStore settings(folders.Config, warn);
  const Settings saved = settings.Load();
  BestStore best(folders.State, warn);
  // A score board only when the player named one; never for a replay or a time demo.
  const std::optional<std::string> boardUrl = ChosenBoard(options.Board, saved.Board);
  const std::optional<BoardAddress> board =
      boardUrl && !options.Replay ? SplitBoardAddress(*boardUrl) : std::nullopt;
  if (boardUrl && !board && !options.Replay) warn("board " + *boardUrl + ": not a board's address");
  std::optional<uint32_t> weeklySeed;
  if (options.Weekly) {
    if (!board) {
      std::fputs(
          "starvolley: --weekly needs a board: --board URL, or board = URL in "
          "settings.ini\n",
          stderr);
      return 2;
    }
    std::string why;
    weeklySeed = FetchWeeklySeed(*board, &why);
    if (!weeklySeed) {
      std::fprintf(stderr, "starvolley: no week's seed from %s: %s\n", boardUrl->c_str(),
                   why.c_str());
      return 1;
    }
  }
  try {
    SdlHost host;
    // A missing or damaged glyph file is told first: before any file is made or anything of the
    // display starts.
    host.LoadGlyphs();
    if (std::optional<Texture> icon =
            LoadWindowIcon(host.ProgramFolder() + kWindowIconFile, warn)) {
      host.SetIcon(std::move(icon->Texels), icon->Width);
    }
    // The hosts in layers: the shell over the recorder over the replay's input over the window.
    // The recorder creates its files here, before the display is asked for: a file that cannot
    // be made is a bad command line whether or not there is a display.
    RunPlan plan;
    const std::optional<uint32_t> recordedSeed = recording ? recording->Seed : std::nullopt;
    if (recording) plan.Replay = std::move(recording->Frames);
    if (options.Record || options.Trace)
      plan.Record = PlayRecorder::Files{options.Record, options.Trace};
    // Every game played is kept among the recent runs; a replay is no new run.
    if (!recording && saved.KeepRuns > 0 && !folders.State.empty()) {
      plan.KeepRuns = RecentRuns(RunsFolder(folders.State), saved.KeepRuns);
    }
    std::optional<RunHosts> hosts;
    try {
      hosts.emplace(
          host, std::move(plan), [&host] { return host.Seed(); }, warn);
    } catch (const FileError& e) {
      return BadFile(e);
    }
    // The shell goes over the keeper of the game for the board, over the run's own hosts.
    std::optional<GameBoard> gameBoard;
    if (board) {
      gameBoard.emplace(*board, *boardUrl, saved.BoardName, folders.State, warn, hosts->Top(),
                        [&host] { return host.Seed(); });
    }
    Host& top = gameBoard ? gameBoard->KeepingHost() : hosts->Top();
    if (weeklySeed) {
      host.FixSeed(*weeklySeed);
    } else if (const std::optional<uint32_t> seed = SeedToPlay(options.Seed, recordedSeed)) {
      host.FixSeed(*seed);
    } else if (recording) {
      // A bare script (no recording line) plays too, but likely not the game it came from: the
      // player is told so, and the seed it gets, to pass with --seed next time.
      const uint32_t fresh = std::random_device{}();
      host.FixSeed(fresh);
      warn(DisplayName(replayFile) + " has no seed line; playing it with seed " +
           std::to_string(fresh));
    }
    // The display first, before any other thread is started: see StartDisplay.
    host.StartDisplay();
    // A missing or damaged atlas is told before the window shows, never as a black window.
    host.PreloadImage("test.bmp");
    if (options.Fast) host.SetUnpaced();
    GameShell shell(top, host, settings, saved, options.Window, best);
    shell.SaveScreenshotsIn(FindPicturesFolder(ProcessEnvironment(), ReadTextFiles()), warn);
    shell.MutedForThisRun(options.Mute);
    hosts->Attach(shell, !options.Fast);
    // Sound comes up once a run, before the window; a missing device leaves a silent game.
    GameSound sound(warn);
    sound.Stage().HearRun(shell, host, options.Mute);
    if (gameBoard) {
      // The board's note shows when the sound has none.
      shell.OnNotice([&](uint32_t now) {
        std::string notice = sound.Stage().Notice(now);
        return notice.empty() ? gameBoard->Note() : notice;
      });
      gameBoard->Attach(shell);
    }
    // What waits for the first frame to be on screen, in this order: the gamepad's subsystem,
    // then the sound's device once its cues are synthesised.
    host.AfterFirstFrame([&host] {
      host.StartPad();
      return true;
    });
    host.AfterFirstFrame([&sound] { return sound.Start(); });
    const StopCause stopped = shell.Run();
    if (PlayRecorder* recorder = hosts->Recorder()) recorder->Finish(stopped);
    if (RunKeeper* runs = hosts->Runs()) runs->Finish(stopped);
    // The time demo's figure, unless the player cut it short.
    const bool played = stopped == StopCause::InputEnded || stopped == StopCause::GameEnded;
    if (hosts->Replay() && options.Fast && played) PrintFrameRate(*hosts->Replay());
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
