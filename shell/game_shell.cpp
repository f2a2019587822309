// The shell's run: one game after another, commands answered between frames, the best kept.
#include "shell/game_shell.h"

#include <algorithm>
#include <ctime>
#include <future>
#include <memory>
#include <utility>

#include "assembly/game.h"
#include "platform/device/device.h"
#include "platform/errors.h"
#include "services/pixel_sink.h"
#include "shell/overlays.h"
#include "shell/screenshot.h"
#include "shell/theatre/timeline_overlay.h"
#include "shell/title_cursor.h"

namespace {
// How long the shell's own notice ("Screenshot saved") stays, as the sound's do.
constexpr uint32_t kNoticeMilliseconds = 1500;
}  // namespace

GameShell::GameShell(Host& host, ShellWindow& window, SettingsStore& store, Settings settings,
                     std::optional<WindowMode> windowOverride, BestStore& best)
    : ForwardingHost(host),
      Window_(window),
      Store_(store),
      Settings_(settings),
      Best_(best),
      Version_(std::string("Starvolley ") + STARVOLLEY_VERSION) {
  const WindowMode mode = windowOverride ? *windowOverride : Settings_.Window;
  Window_.SetFullscreen(mode == WindowMode::Fullscreen);
  Window_.SetWindowedSize({Settings_.WindowWidth, Settings_.WindowHeight});
  Window_.SetMouseSpeed(static_cast<float>(Settings_.MouseSpeed) / 100.0f);
  // The window leaving the front pauses the game, with the pause's still picture.
  Window_.ShellPausesWhenAway();
}

GameShell::~GameShell() = default;

StopCause GameShell::Run() {
  OpenShown(true);
  for (;;) {
    if (const std::optional<StopCause> stopped = Step()) return *stopped;
  }
}

void GameShell::Start() {
  OpenShown(false);
}

void GameShell::OpenShown(bool inParallel) {
  const auto makeFonts = [this] {
    Overlays_ = std::make_unique<Overlays>(Inner_.Glyphs());
    Overlays_->UseControls(Window_.Controls());
    Screen_ = std::make_unique<PixelSink>(Inner_.Glyphs());
  };
  const auto makeCopies = [this] {
    HoldBlack();
    Decorated_ = Last_;
  };
  if (!inParallel) {
    makeFonts();
    makeCopies();
    Inner_.OpenWindow();
    Inner_.Show();
    return;
  }
  // The faces are read and rasterised while the window opens and the window manager shows it,
  // which takes about as long; the first frame waits for both. The copies of the picture the
  // shell keeps are made meanwhile too, so that the first frame finds their memory ready.
  std::future<void> fonts = std::async(std::launch::async, makeFonts);
  std::future<void> copies = std::async(std::launch::async, makeCopies);
  Inner_.OpenWindow();
  Inner_.Show();
  copies.get();
  fonts.get();
}

void GameShell::BeginGame(bool drawn) {
  // The picture and its fonts stay from one game to the next; each game gets its own state.
  Game_ = std::make_unique<Game>(*this);
  if (drawn) Game_->AttachSink(*Screen_);
  State_ = RunState::Title;
  BestRecorded_ = NewBest_ = false;
  TakenOver_ = false;
  ++GameNumber_;
  for (const auto& hook : NewGame_) {
    hook(NewGame{Game_->Dx8, Game_->In, Game_->Form, GameNumber_});
  }
}

std::optional<StopCause> GameShell::Step() {
  try {
    if (ToWatch_) {
      WatchingRecording_ = true;
      std::vector<FrameInput> records = std::move(*ToWatch_);
      ToWatch_.reset();
      OpenTheatre(std::move(records), WatchSeed_);
    }
    if (State_ == RunState::Watching) {
      RunTheatreFrame();
    } else if (Running()) {
      RunGameFrame();
    }
    // A still begun by this step's commands waits at once too, as the window then takes its
    // keys for the menu.
    if (StillShowing()) WaitWithStill();
  } catch (const EndProgram& end) {
    // The window closed (during a still, or at the host's frame start), or a host ran out of
    // frames.
    if (State_ == RunState::HeldAtEnd) {
      EndRun(Stopped_);
    } else {
      EndGame(end.Cause);
    }
  }
  if (State_ == RunState::Over) return Stopped_;
  return std::nullopt;
}

void GameShell::RunGameFrame() {
  if (!Game_) BeginGame();
  if (const std::optional<StopCause> ended = Game_->PrepareFrame()) {
    EndGame(*ended);
    return;
  }
  // The host's start of the frame first (a host that runs out of frames ends the run here),
  // then the commands given since the last frame: a pause or a fresh game keeps this frame from
  // beginning, and it runs once the game goes on.
  if (!HostFrameStarted_) Inner_.FrameStarting();
  HostFrameStarted_ = true;
  const Game* before = Game_.get();
  AnswerCommands();
  // A game taken over in place of this one begins with a frame start of its own.
  if (!Running() || !Game_ || Game_.get() != before) return;
  HostFrameStarted_ = false;
  State_ = RunningState();
  LeadTitleCursor();
  if (const std::optional<StopCause> ended = Game_->RunFrame()) EndGame(*ended);
}

void GameShell::WaitWithStill() {
  const bool redraw = Window_.WaitForEvent();
  // The window came back (uncovered, re-shown, in front again): the system may have put the
  // pointer anywhere, and only the player's own moving of it from there chooses a line.
  if (redraw) LosePointer();
  StillChanged_ = false;
  AnswerCommands();
  if ((redraw || StillChanged_) && StillShowing()) ShowStill();
}

GameShell::RunState GameShell::RunningState() const {
  if (Theatre_) return RunState::Watching;
  if (!Game_ || !Game_->Form.GameStarted) return RunState::Title;
  // A replay has no playing again, so no line that offers it.
  if (!Replay_ && Game_->Form.PlayerHP <= 0) return RunState::Defeated;
  return RunState::Playing;
}

void GameShell::EndGame(StopCause stopped) {
  // The recording ran out, or the recorded game ended the program where it ended the one
  // recorded: the replay stops and holds its last picture. The player's own ways out do not.
  const bool replayEnded =
      Replay_ && (stopped == StopCause::InputEnded || stopped == StopCause::GameEnded);
  if (replayEnded && HoldAtEnd_) {
    Stopped_ = stopped;
    State_ = RunState::HeldAtEnd;
    Window_.HoldPointer(false);
    ShowStill();
    return;
  }
  EndRun(stopped);
}

void GameShell::EndRun(StopCause stopped) {
  RecordBest();
  KeepWindowSize();
  Stopped_ = stopped;
  State_ = RunState::Over;
  Pending_ = ShellAction::None;
  Game_.reset();
}

void GameShell::RecordBest() {
  // A game taken over from the theatre was partly another's: it is practice, not a record.
  if (Replay_ || TakenOver_ || !Game_ || !Game_->Form.GameStarted || BestRecorded_) return;
  BestRecorded_ = true;
  NewBest_ = Best_.Update(Game_->Form.Wave, Game_->Form.SkillLevel);
}

void GameShell::AnswerCommands() {
  while (State_ != RunState::Over) {
    const std::optional<ShellCommand> command = Window_.TakeCommand();
    if (!command) return;
    Answer(*command);
    TakeAction();
  }
}

void GameShell::Answer(ShellCommand command) {
  switch (command) {
    case ShellCommand::Pause:
      if (HelpShowing()) {
        Ask(ShellAction::Back);
      } else if (State_ == RunState::PauseMenu) {
        Ask(ShellAction::Resume);
      } else if (Running() || State_ == RunState::Watching) {
        Ask(ShellAction::Pause);
      }
      break;
    case ShellCommand::WindowAway:
      if (Running() || State_ == RunState::Watching) Ask(ShellAction::Pause);
      if (Paused()) LosePointer();
      break;
    case ShellCommand::Help:
      if (HelpShowing()) {
        Ask(ShellAction::Back);
      } else if (State_ == RunState::PauseMenu || Running() || State_ == RunState::Watching) {
        Ask(ShellAction::Controls);
      }
      break;
    case ShellCommand::Screenshot:
      TakeScreenshot();
      break;
    case ShellCommand::ToggleFullscreen:
      ToggleWindowMode();
      StillChanged_ = true;
      break;
    case ShellCommand::PlayAgain:
      // Enter: after a defeat a fresh game; on the title the game starts.
      if (State_ == RunState::Defeated) Ask(ShellAction::PlayAgain);
      if (State_ == RunState::Title) StartFromTitle();
      break;
    case ShellCommand::PadStart:
      if (State_ == RunState::Title && !Replay_) {
        StartFromTitle();
      } else {
        Answer(ShellCommand::Pause);
      }
      break;
    case ShellCommand::PadFire:
      // On QUIT the pad's own press, in the record already, quits as a click does.
      if (State_ == RunState::Title && Game_ && !CursorOnQuit(Game_->Form)) StartFromTitle();
      break;
    case ShellCommand::SubmitRun:
      // A game taken over from the theatre was partly another's: never offered to a board.
      if (State_ == RunState::Defeated && !Replay_ && !TakenOver_ && Submit_) Submit_();
      break;
    case ShellCommand::Quit:
      // Escape over the controls only puts them away.
      if (HelpShowing()) {
        Ask(ShellAction::Back);
      } else if (State_ == RunState::PauseMenu || State_ == RunState::HeldAtEnd) {
        Ask(ShellAction::Quit);
      }
      break;
    case ShellCommand::Mute:
    case ShellCommand::VolumeUp:
    case ShellCommand::VolumeDown:
    case ShellCommand::ToggleMusic:
    case ShellCommand::MusicVolumeUp:
    case ShellCommand::MusicVolumeDown:
      if (OtherCommands_) OtherCommands_(command);
      StillChanged_ = true;
      break;
    case ShellCommand::MenuUp:
    case ShellCommand::MenuDown:
    case ShellCommand::MenuLeft:
    case ShellCommand::MenuRight:
    case ShellCommand::MenuChoose:
    case ShellCommand::MenuPoint:
    case ShellCommand::MenuClick:
      // Outside a pause these are the steering and fire keys, the d-pad and A: the game's.
      if (Paused()) AnswerMenu(command);
      break;
    case ShellCommand::WatchLastMoments:
      if (State_ == RunState::Defeated && Link_) Ask(ShellAction::WatchLastMoments);
      break;
    default:
      // The theatre's own keys, while it shows.
      if (State_ == RunState::Watching &&
          Theatre_->Answer(command, Inner_.GetTickCount(), Window_.PointerInPicture())) {
        Ask(ShellAction::TakeOver);
      }
      break;
  }
}

void GameShell::TakeAction() {
  const ShellAction action = Pending_;
  Pending_ = ShellAction::None;
  switch (action) {
    case ShellAction::None:
      return;
    case ShellAction::Pause:
      OpenPause(RunState::PauseMenu);
      return;
    case ShellAction::Controls:
      if (State_ == RunState::PauseMenu) {
        State_ = RunState::ControlsOverPause;
        StillChanged_ = true;
      } else {
        OpenPause(RunState::ControlsOverPlay);
      }
      return;
    case ShellAction::Back:
      if (State_ == RunState::ControlsOverPlay) {
        Resume();
      } else {
        State_ = RunState::PauseMenu;
        StillChanged_ = true;
      }
      return;
    case ShellAction::Resume:
      Resume();
      return;
    case ShellAction::PlayAgain:
      // The lost game's best was recorded when its defeat first showed. The fresh game's
      // start-up comes in place of the frame that was to begin.
      RecordBest();
      Game_.reset();
      State_ = RunState::Title;
      return;
    case ShellAction::Quit:
      // Leaving a replay held at its end, the run ends as the replay did.
      EndRun(State_ == RunState::HeldAtEnd ? Stopped_ : StopCause::PlayerQuit);
      return;
    case ShellAction::TakeOver:
      TakeOver();
      return;
    case ShellAction::WatchLastMoments:
      WatchLastMoments();
      return;
  }
}

void GameShell::OpenPause(RunState still) {
  State_ = still;
  HeldSince_ = Inner_.GetTickCount();
  Menu_.Open();
  Window_.HoldPointer(false);
  LosePointer();
  PointerAtPause_ = Window_.PointerInPicture();
  ShowStill();
}

void GameShell::Resume() {
  HeldMilliseconds_ += Inner_.GetTickCount() - HeldSince_;
  State_ = RunningState();
  // The theatre's pointer stays free, for its timeline; elsewhere it is the game's, but on a
  // windowed title, where it leads the cursor.
  if (State_ == RunState::Watching) {
    Window_.HoldPointer(false);
    return;
  }
  SetPointerFree(TitlePointerWanted());
}

void GameShell::StartFromTitle() {
  // A replay's records are the recording's; the window's input is not heard.
  if (Replay_ || !Game_ || !Game_->Form.StartButton) return;
  Window_.AddToNextInput(MotionOntoStart(Game_->Form, Game_->In));
  CursorLedThisFrame_ = true;
}

bool GameShell::TitlePointerWanted() const {
  return State_ == RunState::Title && !Replay_ && !Window_.Fullscreen() &&
         Window_.FreeTitlePointer();
}

void GameShell::SetPointerFree(bool free) {
  PointerFree_ = free;
  Window_.HoldPointer(!free);
  Window_.FreePointerClicks(free);
  PointerLedFrom_.reset();
}

void GameShell::LeadTitleCursor() {
  if (TitlePointerWanted() != PointerFree_) SetPointerFree(TitlePointerWanted());
  const bool ledAlready = CursorLedThisFrame_;
  CursorLedThisFrame_ = false;
  if (!PointerFree_ || ledAlready || !Game_) return;
  // The cursor goes where the pointer is once it moves, so the keys and a pad still move the
  // cursor while the pointer rests.
  const std::optional<PointerSpot> spot = Window_.PointerInPicture();
  if (spot && spot != PointerLedFrom_) Window_.AddToNextInput(MotionToSpot(*spot, Game_->In));
  if (spot) PointerLedFrom_ = spot;
}

void GameShell::LosePointer() {
  PointerAtPause_.reset();
  PointerMoved_ = false;
}

void GameShell::AnswerMenu(ShellCommand command) {
  if (HelpShowing()) {
    if (command == ShellCommand::MenuChoose || command == ShellCommand::MenuClick) {
      Ask(ShellAction::Back);
    }
    return;
  }
  const MenuLine before = Menu_.Selected();
  const std::optional<PointerSpot> pointer =
      command == ShellCommand::MenuPoint || command == ShellCommand::MenuClick
          ? Window_.PointerInPicture()
          : std::nullopt;
  // Letting the pointer go at the pause's start moves it (SDL puts it back where it was), and so
  // does the window's coming back: only the player's own moving of it from where it was first
  // seen chooses a line, so the keys start from Resume.
  if (command == ShellCommand::MenuPoint && !PointerMoved_) {
    if (!PointerAtPause_) PointerAtPause_ = pointer;
    if (pointer == PointerAtPause_) return;
  }
  PointerMoved_ = true;
  Do(Menu_.Answer(command, pointer));
  if (Menu_.Selected() != before) StillChanged_ = true;
}

void GameShell::Do(MenuAction action) {
  switch (action) {
    case MenuAction::None:
      return;
    case MenuAction::Resume:
      Ask(ShellAction::Resume);
      return;
    case MenuAction::Quit:
      Ask(ShellAction::Quit);
      return;
    case MenuAction::VolumeUp:
      Answer(ShellCommand::VolumeUp);
      return;
    case MenuAction::VolumeDown:
      Answer(ShellCommand::VolumeDown);
      return;
    case MenuAction::ToggleMusic:
      Answer(ShellCommand::ToggleMusic);
      return;
    case MenuAction::MusicVolumeUp:
      Answer(ShellCommand::MusicVolumeUp);
      return;
    case MenuAction::MusicVolumeDown:
      Answer(ShellCommand::MusicVolumeDown);
      return;
    case MenuAction::ToggleFullscreen:
      Answer(ShellCommand::ToggleFullscreen);
      return;
    case MenuAction::MouseFaster:
      StepMouseSpeed(+kMouseSpeedStep);
      return;
    case MenuAction::MouseSlower:
      StepMouseSpeed(-kMouseSpeedStep);
      return;
  }
}

void GameShell::StepMouseSpeed(int step) {
  const int speed = std::clamp(Settings_.MouseSpeed + step, kMouseSpeedLowest, kMouseSpeedHighest);
  StillChanged_ = true;
  if (speed == Settings_.MouseSpeed) return;
  Settings_.MouseSpeed = speed;
  Window_.SetMouseSpeed(static_cast<float>(speed) / 100.0f);
  SaveSettings();
}

void GameShell::TakeScreenshot() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const ScreenshotSaved saved =
      SaveScreenshot(PicturesFolder_, Last_.data(), LastWidth_, LastHeight_, local);
  if (saved.Ok) {
    ShowShellNotice("Screenshot saved");
    return;
  }
  ShowShellNotice("Screenshot not saved");
  if (Warn_) Warn_("cannot save a screenshot: " + saved.Error);
}

void GameShell::ShowShellNotice(std::string text) {
  ShellNotice_ = std::move(text);
  ShellNoticeSince_ = Inner_.GetTickCount();
  StillChanged_ = true;
}

std::string GameShell::NoticeNow() {
  const uint32_t now = Inner_.GetTickCount();
  // The sound's notice is asked for at every picture; the shell's own, the newer of the two,
  // wins while it lasts.
  std::string sound = Notice_ ? Notice_(now) : std::string();
  if (!ShellNotice_.empty() && now - ShellNoticeSince_ < kNoticeMilliseconds) return ShellNotice_;
  ShellNotice_.clear();
  return sound;
}

void GameShell::ToggleWindowMode() {
  const bool fullscreen = !Window_.Fullscreen();
  Window_.SetFullscreen(fullscreen);
  Settings_.Window = fullscreen ? WindowMode::Fullscreen : WindowMode::Windowed;
  SaveSettings();
}

void GameShell::SaveSettings() {
  Store_.Save(Settings_);
}

void GameShell::KeepWindowSize() {
  const std::optional<WindowSize> size = Window_.WindowedSize();
  if (!size || (size->Width == Settings_.WindowWidth && size->Height == Settings_.WindowHeight)) {
    return;
  }
  Settings_.WindowWidth = size->Width;
  Settings_.WindowHeight = size->Height;
  SaveSettings();
}

void GameShell::ShowStill() {
  if (State_ == RunState::HeldAtEnd) {
    ShowEndOfReplay();
  } else {
    ShowPaused();
  }
}

void GameShell::ShowPaused() {
  Decorated_ = Last_;
  const OverlayPicture picture{Decorated_.data(), LastWidth_, LastHeight_};
  if (HelpShowing()) {
    Overlays_->DrawHelp(picture, Version_);
  } else {
    const MenuValues values{Settings_.Volume,     Settings_.Mute || MutedForThisRun_,
                            Settings_.Music,      Window_.Fullscreen(),
                            Settings_.MouseSpeed, Settings_.MusicVolume};
    Overlays_->DrawPauseMenu(picture, Menu_, values, Version_);
  }
  // A screenshot taken in the pause says so here too.
  const uint32_t now = Inner_.GetTickCount();
  if (!ShellNotice_.empty() && now - ShellNoticeSince_ < kNoticeMilliseconds) {
    Overlays_->DrawNotice(picture, ShellNotice_);
  }
  Window_.ShowStill(Decorated_.data(), LastWidth_, LastHeight_);
}

void GameShell::HoldBlack() {
  // Before any frame was shown there is only black to hold.
  LastWidth_ = Device::BackBufferWidth;
  LastHeight_ = Device::BackBufferHeight;
  Last_.assign(static_cast<size_t>(LastWidth_ * LastHeight_), 0xFF000000u);
}

void GameShell::ShowEndOfReplay() {
  Decorated_ = Last_;
  Overlays_->DrawEndOfReplay({Decorated_.data(), LastWidth_, LastHeight_});
  Window_.ShowStill(Decorated_.data(), LastWidth_, LastHeight_);
}

void GameShell::Present(const uint32_t* pixels, int width, int height) {
  if (!pixels || !Overlays_) {
    Inner_.Present(pixels, width, height);
    return;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  LastWidth_ = width;
  LastHeight_ = height;
  const bool title = State_ == RunState::Title;
  const bool defeat = State_ == RunState::Defeated;
  if (defeat) RecordBest();
  const std::string bestLine = DescribeBest(Best_.Best());
  const std::string notice = NoticeNow();
  if (!defeat && !title && notice.empty() && !TakenOver_) {
    Last_.assign(pixels, pixels + count);
    Inner_.Present(pixels, width, height);
    return;
  }
  Decorated_.assign(pixels, pixels + count);
  const OverlayPicture picture{Decorated_.data(), width, height};
  if (defeat) {
    Overlays_->DrawPlayAgain(picture);
    if (Link_) Overlays_->DrawLastMoments(picture);
    Overlays_->DrawBest(picture, overlay_place::kPlayAgainLeft, overlay_place::kDefeatBestTop,
                        bestLine, NewBest_);
    if (Submit_ && !Replay_ && !TakenOver_) {
      Overlays_->DrawBest(picture, overlay_place::kPlayAgainLeft, overlay_place::kDefeatSubmitTop,
                          SubmitLine_, false);
    }
  } else if (title) {
    // The title's foot: the best at the left, the keys and the version at the right. Once the
    // game starts neither shows.
    Overlays_->DrawBest(picture, overlay_place::kTitleBestLeft, overlay_place::kTitleBestTop,
                        bestLine, false);
    Overlays_->DrawHelpLine(picture, Version_);
  }
  Overlays_->DrawNotice(picture, notice);
  if (TakenOver_) DrawTakenOverMark(picture, Overlays_->SmallFont());
  Inner_.Present(Decorated_.data(), width, height);
  // A pause dims what the player last saw, messages and all.
  Last_.swap(Decorated_);
}
