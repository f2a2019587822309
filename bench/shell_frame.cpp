// The frame as the page runs it, timed natively: a script played through the shell a frame at a
// time (GameShell::Step) over the recorder and the headless host, with the picture drawn and
// every frame recorded, as the page does in its fast replays. bench/web_figures.py runs it beside
// the page on the same script and prints the ratio.
//
//     shell_frame SCRIPT SEED    prints "N frames in S ms: M ms a frame"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_image_loader.h"
#include "replay/file_text.h"
#include "replay/play_recorder.h"
#include "replay/recording.h"
#include "shell/game_shell.h"

namespace {
// A window that never has anything to say: no command, no wait.
class QuietWindow : public ShellWindow {
 public:
  std::optional<ShellCommand> TakeCommand() override { return std::nullopt; }
  void SetFullscreen(bool) override {}
  bool Fullscreen() const override { return false; }
  void HoldPointer(bool) override {}
  bool WaitForEvent() override { throw EndProgram{StopCause::WindowClosed}; }
  void ShowStill(const uint32_t*, int, int) override {}
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: shell_frame SCRIPT SEED\n", stderr);
    return 2;
  }
  Recording script = ParseRecording(ReadFileText(argv[1]), argv[1]);
  SdlImageLoader images;
  HeadlessHost host(std::move(script.Frames),
                    static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
  host.ImageDecoder = &images;
  const std::string record = "/tmp/shell_frame." + std::to_string(std::rand()) + ".rec";
  PlayRecorder recorder(
      host, [] { return 0u; }, PlayRecorder::Files{record, std::nullopt},
      [](const std::string&) {});
  QuietWindow window;
  SettingsStore settings("", [](const std::string&) {});
  BestStore best("", [](const std::string&) {});
  GameShell shell(recorder, window, settings, Settings{}, WindowMode::Windowed, best);
  shell.OnNewGame([&recorder](const NewGame& game) {
    recorder.BeginGame(game.Number, game.Dx8, game.Form.GameStarted);
  });
  shell.Start();
  using Clock = std::chrono::steady_clock;
  int frames = 0;
  const Clock::time_point start = Clock::now();
  std::optional<StopCause> stopped;
  while (!(stopped = shell.Step())) ++frames;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  recorder.Finish(*stopped);
  std::remove(record.c_str());
  std::printf("%d frames in %.1f ms: %.3f ms a frame\n", frames, ms, ms / frames);
  return 0;
}
