// GameShell: the thin shell around the game. It is the game's host, passing everything on to the
// real one, and between the game's frames it answers the player's commands: the pause menu (also
// when the window leaves the front), the controls (F1), the window mode, screenshots, play again
// after a defeat, Enter on the title, and the title's free pointer in a window; it keeps the
// personal best and the window's mode, size and mouse-speed settings, and draws its messages
// over the finished pictures. It never changes a game frame: a pause is a frame that has not
// begun yet, and what it adds to a frame's input goes in below the recorder.
//
// The run is one state (RunState) and one pending action (ShellAction). The player's commands are
// answered at one place, Step, between the host's start of a frame and the game's frame, or after
// a wait while a still picture is shown; each command may ask for an action, which is taken at
// once, and only there does the state change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/form1.h"
#include "core/game_events.h"
#include "platform/errors.h"
#include "platform/warnings.h"
#include "replay/replay_input.h"
#include "services/dx8.h"
#include "services/forwarding_host.h"
#include "services/inputs.h"
#include "services/shell_window.h"
#include "shell/best_record.h"
#include "shell/pause_menu.h"
#include "shell/settings.h"

class Game;
class Overlays;
class SoundCues;
class Theatre;
class TheatreInput;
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
  // (Escape, the window closed, Quit from the pause, the end of a replay), and says why: the
  // desktop's loop over Step, which there blocks while a still is shown. The best is recorded on
  // the way out. Platform and run-time errors pass through.
  StopCause Run();
  // The same run a frame at a time, for a host whose loop cannot block (the page): Start makes
  // the fonts and opens the window; each Step is the run's one frame function: it answers the
  // commands given since the last, then runs one frame of the game under way, or, while a still
  // is shown (pause, controls, a replay held at its end), waits once for an event (a window that
  // cannot wait comes back at once) and shows the still again if it changed. Once the run has
  // ended it says why. Platform and run-time errors pass through.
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

  // The replay theatre: link is the host under the recorder (theatre_input.h), which the
  // theatre's pictures and beat go through past the recorder and which catches a taken-over game
  // up; seedOf tells the seed of the game under way. Without it there is no theatre. link must
  // outlive the shell.
  void UseTheatre(TheatreInput& link, std::function<uint32_t()> seedOf) {
    Link_ = &link;
    SeedOf_ = std::move(seedOf);
  }
  // The run watches a recording in the theatre (its records and the seed of its seed line)
  // instead of playing; it ends when the player leaves it. Needs UseTheatre.
  void Watch(std::vector<FrameInput> records, uint32_t seed) {
    ToWatch_ = std::move(records);
    WatchSeed_ = seed;
  }
  // The sound's cue listener, which the theatre's game is heard through (none until the sound
  // is up).
  void HearWatchingThrough(std::function<SoundCues*()> cues) { WatchCues_ = std::move(cues); }

  // Screenshots go into folder (pictures_folder.h); one that cannot be written is a notice on
  // the picture and a line to warn. Without a folder a screenshot is told as not saved.
  void SaveScreenshotsIn(std::string folder, WarningSink warn) {
    PicturesFolder_ = std::move(folder);
    Warn_ = std::move(warn);
  }
  // On the defeat screen of a game the player played (never a replay or a time demo), line shows
  // under the best, and S calls submit (which must not block: it sends from its own thread).
  void OfferSubmit(std::string line, std::function<void()> submit) {
    SubmitLine_ = std::move(line);
    Submit_ = std::move(submit);
  }
  // --mute: the pause menu shows the sound as muted whatever the setting says.
  void MutedForThisRun(bool muted) { MutedForThisRun_ = muted; }

  // The settings as they stand (the sound may change its part and save them).
  Settings& CurrentSettings() { return Settings_; }
  void SaveSettings();

  // Where the run stands.
  enum class RunState {
    Title,              // the game's title menu
    Playing,            // the ship flies (or a replay plays)
    Defeated,           // the ship is lost and the game shows its defeat text: Enter plays again
    PauseMenu,          // the pause's menu over the dimmed picture
    ControlsOverPause,  // the controls, opened from the pause's menu, which they go back to
    ControlsOverPlay,   // the controls, asked for from play, which they go back to
    HeldAtEnd,          // a replay's last picture, still, with "End of replay"
    Watching,           // the replay theatre: a recording, or the last moments of a defeat
    Over,               // the run has ended
  };
  RunState State() const { return State_; }
  // The game waits behind a still picture: the pause's menu or the controls.
  bool Paused() const { return State_ == RunState::PauseMenu || HelpShowing(); }
  bool HelpShowing() const {
    return State_ == RunState::ControlsOverPause || State_ == RunState::ControlsOverPlay;
  }
  const PauseMenu& Menu() const { return Menu_; }
  bool DefeatShowing() const { return State_ == RunState::Defeated; }
  // The replay theatre while it shows (a recording, or the last moments of a defeat).
  const Theatre* TheatreShown() const { return Theatre_.get(); }

  // Host: everything goes to the real host. The host's start of each frame is made by Step,
  // before it answers the commands, so the game's own frame start has nothing left to do; the
  // game's clock stands still while a still is shown (a pause is a frame that has not begun);
  // Present draws the shell's messages over a copy of the picture.
  void FrameStarting() override {}
  uint32_t GetTickCount() override { return Inner_.GetTickCount() - HeldMilliseconds_; }
  // Each game's records and seed are kept as it reads them, for "watch the last moments".
  void Randomize() override;
  FrameInput ReadFrameInput() override;
  void Present(const uint32_t* pixels, int width, int height) override;

 private:
  // What a command asked the run to do; taken at once, by TakeAction.
  enum class ShellAction {
    None,
    Pause,
    Controls,
    Back,
    Resume,
    PlayAgain,
    Quit,
    TakeOver,
    WatchLastMoments,
  };

  // The shell's fonts and copies of the picture; the window opened and shown.
  void OpenShown(bool inParallel);
  // A fresh game, its shell state fresh and the new-game hooks run; drawn: the picture's sink
  // attached first (a taken-over game gets it once it has caught up).
  void BeginGame(bool drawn = true);
  // Takes every command the window has recorded and answers it, taking the action it asks for
  // before the next: the one place shell commands are answered.
  void AnswerCommands();
  // Quit ends the program only from the pause or the end of a replay; outside them Escape is
  // the game's way out.
  void Answer(ShellCommand command);
  void Ask(ShellAction action) { Pending_ = action; }
  // The one place the run's state changes.
  void TakeAction();
  // The state while the game runs, as the game under way stands.
  RunState RunningState() const;
  bool Running() const {
    return State_ == RunState::Title || State_ == RunState::Playing || State_ == RunState::Defeated;
  }
  bool StillShowing() const { return Paused() || State_ == RunState::HeldAtEnd; }
  // The host's start of the next frame, the commands given since the last, and the frame
  // itself unless they paused the game or replaced it.
  void RunGameFrame();
  // One wait while a still is shown, the commands it brought answered, the still shown again if
  // it changed.
  void WaitWithStill();
  // The game ended itself, or the player left: a replay's end holds its last picture if asked
  // to; otherwise the run is over.
  void EndGame(StopCause stopped);
  void EndRun(StopCause stopped);
  void OpenPause(RunState still);
  void Resume();
  // Until the pointer is seen again, nothing is known of where the player has it.
  void LosePointer();
  void AnswerMenu(ShellCommand command);
  void Do(MenuAction action);
  void StepMouseSpeed(int step);
  void TakeScreenshot();
  void ShowShellNotice(std::string text);
  std::string NoticeNow();
  // The still of the state: the pause's menu, the controls, or the end of the replay.
  void ShowStill();
  void ShowPaused();
  // The last picture becomes a black one, the one to hold before any frame was shown.
  void HoldBlack();
  void ShowEndOfReplay();
  void ToggleWindowMode();
  // Enter, or the pad's A or Start, on the title: the cursor moved onto START and pressed there,
  // in the next frame's input record.
  void StartFromTitle();
  // On the title in a window the pointer is the player's, free to leave, and leads the game's
  // cursor to where it is over the picture; everywhere else the game holds it.
  bool TitlePointerWanted() const;
  void SetPointerFree(bool free);
  // Before each frame: the pointer held or set free as the state wants, and the title's cursor
  // led to a free pointer that moved.
  void LeadTitleCursor();
  // The window's size as the player left it, saved for the next run.
  void KeepWindowSize();
  void RecordBest();
  // The theatre (shell_theatre.cpp): opened on a recording or the game just lost, one shown
  // frame of it, its picture, left, or taken over by a new game caught up with its frame.
  void OpenTheatre(std::vector<FrameInput> records, uint32_t seed);
  void RunTheatreFrame();
  void ShowTheatre();
  void LeaveTheatre();
  void TakeOver();
  void WatchLastMoments();

  ShellWindow& Window_;
  SettingsStore& Store_;
  Settings Settings_;
  BestStore& Best_;
  std::vector<std::function<void(const NewGame&)>> NewGame_;
  std::function<void(ShellCommand)> OtherCommands_;
  std::function<std::string(uint32_t now)> Notice_;
  std::string SubmitLine_;
  std::function<void()> Submit_;
  std::unique_ptr<Overlays> Overlays_;
  std::string Version_;
  std::string PicturesFolder_;
  WarningSink Warn_;
  bool MutedForThisRun_ = false;
  PauseMenu Menu_;
  // Where the pointer was first seen in the pause (as it began, or once the window came back):
  // the pointer chooses a line only once it has moved from there.
  std::optional<PointerSpot> PointerAtPause_;
  bool PointerMoved_ = false;
  std::string ShellNotice_;        // the shell's own notice ("Screenshot saved") ...
  uint32_t ShellNoticeSince_ = 0;  // ... shown since then

  const ReplayInput* Replay_ = nullptr;
  bool HoldAtEnd_ = false;

  TheatreInput* Link_ = nullptr;
  std::function<uint32_t()> SeedOf_;
  std::function<SoundCues*()> WatchCues_;
  std::unique_ptr<Theatre> Theatre_;
  // The recording to watch, until the theatre opens on it at the run's first step.
  std::optional<std::vector<FrameInput>> ToWatch_;
  uint32_t WatchSeed_ = 0;
  bool WatchingRecording_ = false;  // the run is a recording watched, not a game of its own
  bool TakenOver_ = false;          // the game under way was taken over from the theatre
  std::vector<FrameInput> Played_;  // the records the game under way has read
  uint32_t PlayedSeed_ = 0;         // ... and its seed
  NullGameEvents Hush_;             // a taken-over game's catching up is not heard

  RunState State_ = RunState::Title;
  ShellAction Pending_ = ShellAction::None;
  StopCause Stopped_ = StopCause::GameEnded;  // why the run ended, or the replay stopped
  std::unique_ptr<PixelSink> Screen_;         // the picture's sink, kept from game to game
  std::unique_ptr<Game> Game_;                // the game under way
  int GameNumber_ = 0;
  // The host's start of the coming frame is made: it waited behind a still, or its game was
  // replaced by a fresh one, and runs without another.
  bool HostFrameStarted_ = false;
  bool StillChanged_ = false;        // a command changed what the still shows
  bool BestRecorded_ = false;        // this game's wave and level are in the record
  bool NewBest_ = false;             // ... and beat it
  uint32_t HeldSince_ = 0;           // the host's clock as the still began
  uint32_t HeldMilliseconds_ = 0;    // how long stills have held the game's frames, in all
  std::vector<uint32_t> Last_;       // the last picture shown
  std::vector<uint32_t> Decorated_;  // the same with the shell's messages
  int LastWidth_ = 0;
  int LastHeight_ = 0;

  // The title's pointer: free over the title in a window, leading its cursor.
  bool PointerFree_ = false;
  bool CursorLedThisFrame_ = false;            // the shell has moved the cursor for this frame
  std::optional<PointerSpot> PointerLedFrom_;  // where the free pointer last led the cursor
};
