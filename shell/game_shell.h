// GameShell: the thin shell around the game. It is the game's host, passing everything on to the
// real one, and between the game's frames it answers the player's commands: the pause menu (also
// when the window leaves the front), the controls (F1), the window mode, screenshots, play again
// after a defeat; it keeps the personal best and the window-mode and mouse-speed settings, and
// draws its messages over the finished pictures. It never changes a game frame: a pause is a
// frame that has not begun yet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/form1.h"
#include "platform/errors.h"
#include "replay/replay_input.h"
#include "services/dx8.h"
#include "services/forwarding_host.h"
#include "services/inputs.h"
#include "services/shell_window.h"
#include "shell/best_record.h"
#include "shell/pause_menu.h"
#include "shell/settings.h"
#include "shell/warnings.h"

class Game;
class Overlays;
struct OverlayPicture;
class PixelSink;

// One game of the run, as the shell has just made it, before its start-up.
struct NewGame {
  DX8& Dx8;
  Inputs& In;
  Form1& Form;
  int Number = 1;  // 1 for the program's first game, 2 after the first "play again", ...
};

class GameShell final : public ForwardingHost {
 public:
  // settings are the saved ones; windowOverride (--windowed, --fullscreen) wins for this run
  // without being saved. store and best must outlive the shell.
  GameShell(Host& host, ShellWindow& window, SettingsStore& store, Settings settings,
            std::optional<WindowMode> windowOverride, BestStore& best);
  ~GameShell() override;
  GameShell(const GameShell&) = delete;
  GameShell& operator=(const GameShell&) = delete;

  // Runs the program's game, and a fresh one after each "play again", until the run ends
  // (Escape, the window closed, Quit from the pause, the end of a replay), and says why. The
  // best is recorded on the way out. Platform and run-time errors pass through.
  StopCause Run();
  // The same run a frame at a time, for a host whose loop cannot block (the page): Start makes
  // the fonts and opens the window; each Step runs at most one frame of the game under way (none
  // while paused: the window defers the frame; a fresh game after "play again"), and once the run
  // has ended says why. A replay's end holds nothing here. Platform and run-time errors pass
  // through.
  void Start();
  std::optional<StopCause> Step();

  // Adds a hook called for each new game right after it is made, before its start-up runs: where
  // a recorder, a trace or the sound attaches itself to the game (its DX8 sinks, its events).
  // Hooks run in the order they were added, after the PixelSink is attached.
  void OnNewGame(std::function<void(const NewGame&)> hook) { NewGame_.push_back(std::move(hook)); }
  // Commands the shell itself does not answer (Mute, VolumeUp, VolumeDown, ToggleMusic) go here;
  // the pause menu's sound lines give them too.
  void OnOtherCommand(std::function<void(ShellCommand)> listener) {
    OtherCommands_ = std::move(listener);
  }
  // A short notice to draw over the pictures while it is not empty (the sound's "Volume 70"),
  // asked for with the shell's clock at each picture.
  void OnNotice(std::function<std::string(uint32_t now)> notice) { Notice_ = std::move(notice); }
  // The run is a replay fed by replay (which must outlive the shell): no best is recorded and
  // there is no playing again. When the recording runs out, or the recorded game ends the
  // program, the last picture stays with "End of replay" over it until the player quits, if
  // holdAtEnd; otherwise the run is over at once (the time demo).
  void PlayBack(const ReplayInput& replay, bool holdAtEnd) {
    Replay_ = &replay;
    HoldAtEnd_ = holdAtEnd;
  }

  // Screenshots go into folder (pictures_folder.h); one that cannot be written is a notice on
  // the picture and a line to warn. Without a folder a screenshot is told as not saved.
  void SaveScreenshotsIn(std::string folder, WarningSink warn) {
    PicturesFolder_ = std::move(folder);
    Warn_ = std::move(warn);
  }
  // --mute: the pause menu shows the sound as muted whatever the setting says.
  void MutedForThisRun(bool muted) { MutedForThisRun_ = muted; }

  // The settings as they stand (the sound may change its part and save them).
  Settings& CurrentSettings() { return Settings_; }
  void SaveSettings();

  bool Paused() const { return Paused_; }
  // The controls are on the screen (over the pause, or asked for from play).
  bool HelpShowing() const { return Paused_ && HelpShowing_; }
  const PauseMenu& Menu() const { return Menu_; }
  // The ship is lost and the game shows its defeat text: Enter plays again.
  bool DefeatShowing() const { return DefeatShowing_; }

  // Host: everything goes to the real host; the frame start answers the commands given since
  // the last (and waits out a pause), Present draws the shell's messages over a copy of the
  // picture.
  void FrameStarting() override;
  void Present(const uint32_t* pixels, int width, int height) override;

 private:
  // Game number's shell state is fresh and the new-game hooks have run.
  void BeginGame(Game& game, int number);
  // Takes every command the window has recorded and answers it: the one place shell commands
  // are answered, at a frame's start and at each wait of a pause or of the end of a replay.
  void AnswerCommands();
  // Quit ends the program only from the pause or the end of a replay; outside them Escape is
  // the game's way out.
  void Answer(ShellCommand command);
  void RunPause();
  void AnswerMenu(ShellCommand command);
  void Do(MenuAction action);
  // The controls were showing: back to the menu, or to the game when asked for from play.
  void CloseHelp();
  void StepMouseSpeed(int step);
  void TakeScreenshot();
  void ShowShellNotice(std::string text);
  std::string NoticeNow();
  void HoldEndOfReplay();
  // The pause's still: the menu, or the controls.
  void ShowPaused();
  // The last picture becomes a black one, the one to hold before any frame was shown.
  void HoldBlack();
  // The last picture, still, with one of the shell's messages drawn over a copy of it.
  void ShowStill(void (Overlays::*draw)(const OverlayPicture&) const);
  void ToggleWindowMode();
  void RecordBest();

  ShellWindow& Window_;
  SettingsStore& Store_;
  Settings Settings_;
  BestStore& Best_;
  std::vector<std::function<void(const NewGame&)>> NewGame_;
  std::function<void(ShellCommand)> OtherCommands_;
  std::function<std::string(uint32_t now)> Notice_;
  std::unique_ptr<Overlays> Overlays_;
  std::string Version_;
  std::string PicturesFolder_;
  WarningSink Warn_;
  bool MutedForThisRun_ = false;
  PauseMenu Menu_;
  std::optional<PointerSpot> PointerAtPause_;  // where the pointer was as the pause began
  std::string ShellNotice_;                    // the shell's own notice ("Screenshot saved") ...
  uint32_t ShellNoticeSince_ = 0;              // ... shown since then

  const ReplayInput* Replay_ = nullptr;
  bool HoldAtEnd_ = false;
  bool EndShowing_ = false;  // "End of replay" is on the screen

  Form1* Game_ = nullptr;  // the game under way
  // The run a frame at a time (Start, Step): the picture's sink, and the game under way.
  std::unique_ptr<PixelSink> Screen_;
  std::unique_ptr<Game> Stepped_;
  int SteppedNumber_ = 0;
  bool PauseAsked_ = false;
  bool HelpAsked_ = false;  // F1 from play: a pause that opens on the controls
  bool Paused_ = false;
  bool HelpShowing_ = false;   // the pause shows the controls, not the menu
  bool HelpFromPlay_ = false;  // ... and closing them goes back to the game
  bool StillChanged_ = false;  // a command changed what the pause shows
  bool Pausing_ = false;       // inside a pause that a deferred frame comes back to
  bool QuitAsked_ = false;
  bool PlayAgainAsked_ = false;
  bool DefeatShowing_ = false;
  bool BestRecorded_ = false;        // this game's wave and level are in the record
  bool NewBest_ = false;             // ... and beat it
  std::vector<uint32_t> Last_;       // the last picture shown
  std::vector<uint32_t> Decorated_;  // the same with the shell's messages
  int LastWidth_ = 0;
  int LastHeight_ = 0;
};
