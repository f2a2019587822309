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

namespace {
// Thrown from the frame start when the player asked to play again: unwinds the whole game, which
// the run then makes afresh.
struct PlayAgainRequest {};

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
  Window_.SetMouseSpeed(static_cast<float>(Settings_.MouseSpeed) / 100.0f);
  // The window leaving the front pauses the game, with the pause's still picture.
  Window_.ShellPausesWhenAway();
}

GameShell::~GameShell() = default;

StopCause GameShell::Run() {
  // The faces are read and rasterised while the window opens and the window manager shows it,
  // which takes about as long; the first frame waits for both. The game's start-up then finds
  // the window open and shown.
  std::future<std::unique_ptr<PixelSink>> picture = std::async(std::launch::async, [this] {
    Overlays_ = std::make_unique<Overlays>(Inner_.Glyphs());
    return std::make_unique<PixelSink>(Inner_.Glyphs());
  });
  // The copies of the picture the shell keeps are made meanwhile too, so that the first frame
  // finds their memory ready.
  std::future<void> copies = std::async(std::launch::async, [this] {
    HoldBlack();
    Decorated_ = Last_;
  });
  Inner_.OpenWindow();
  Inner_.Show();
  // The picture and its fonts stay from one game to the next; each game gets its own state.
  copies.get();
  const std::unique_ptr<PixelSink> pictureSink = picture.get();
  PixelSink& screen = *pictureSink;
  for (int number = 1;; ++number) {
    Game game(*this);
    game.AttachSink(screen);
    // The shell's part of the game goes with the game, however its run ends.
    struct Forget {
      Form1*& Game;
      ~Forget() { Game = nullptr; }
    } forget{Game_};
    BeginGame(game, number);
    StopCause stopped;
    try {
      stopped = game.Run();
    } catch (const PlayAgainRequest&) {
      continue;
    }
    // The recording ran out, or the recorded game ended the program where it ended the one
    // recorded: the replay stops and holds its last picture. The player's own ways out do not.
    if (Replay_ && (stopped == StopCause::InputEnded || stopped == StopCause::GameEnded)) {
      HoldEndOfReplay();
    }
    RecordBest();
    return stopped;
  }
}

void GameShell::BeginGame(Game& game, int number) {
  Game_ = &game.Form;
  PauseAsked_ = HelpAsked_ = PlayAgainAsked_ = DefeatShowing_ = false;
  BestRecorded_ = NewBest_ = false;
  for (const auto& hook : NewGame_) hook(NewGame{game.Dx8, game.In, game.Form, number});
}

void GameShell::Start() {
  Overlays_ = std::make_unique<Overlays>(Inner_.Glyphs());
  Screen_ = std::make_unique<PixelSink>(Inner_.Glyphs());
  HoldBlack();
  Decorated_ = Last_;
  Inner_.OpenWindow();
  Inner_.Show();
  Stepped_.reset();
  SteppedNumber_ = 0;
}

std::optional<StopCause> GameShell::Step() {
  if (!Stepped_) {
    Stepped_ = std::make_unique<Game>(*this);
    Stepped_->AttachSink(*Screen_);
    BeginGame(*Stepped_, ++SteppedNumber_);
  }
  const auto forget = [this] {
    Game_ = nullptr;
    Stepped_.reset();
  };
  std::optional<StopCause> stopped;
  try {
    stopped = Stepped_->Step();
  } catch (const FrameDeferred&) {
    return std::nullopt;
  } catch (const PlayAgainRequest&) {
    forget();
    return std::nullopt;
  } catch (...) {
    forget();
    throw;
  }
  if (!stopped) return std::nullopt;
  if (Replay_ && (*stopped == StopCause::InputEnded || *stopped == StopCause::GameEnded)) {
    HoldEndOfReplay();
  }
  RecordBest();
  forget();
  return stopped;
}

void GameShell::RecordBest() {
  if (Replay_ || !Game_ || !Game_->GameStarted || BestRecorded_) return;
  BestRecorded_ = true;
  NewBest_ = Best_.Update(Game_->Wave, Game_->SkillLevel);
}

void GameShell::AnswerCommands() {
  while (const std::optional<ShellCommand> command = Window_.TakeCommand()) Answer(*command);
}

void GameShell::Answer(ShellCommand command) {
  switch (command) {
    case ShellCommand::Pause:
      if (Paused_ && HelpShowing_) {
        CloseHelp();
      } else if (Paused_) {
        Paused_ = false;
      } else {
        PauseAsked_ = true;
      }
      break;
    case ShellCommand::WindowAway:
      if (!Paused_ && !EndShowing_) PauseAsked_ = true;
      break;
    case ShellCommand::Help:
      if (Paused_ && HelpShowing_) {
        CloseHelp();
      } else if (Paused_) {
        HelpShowing_ = true;
        HelpFromPlay_ = false;
        StillChanged_ = true;
      } else if (!EndShowing_) {
        HelpAsked_ = true;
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
      if (DefeatShowing_ && !Paused_) PlayAgainAsked_ = true;
      break;
    case ShellCommand::Quit:
      // Escape over the controls only puts them away.
      if (Paused_ && HelpShowing_) {
        CloseHelp();
      } else if (Paused_ || EndShowing_) {
        QuitAsked_ = true;
      }
      break;
    case ShellCommand::Mute:
    case ShellCommand::VolumeUp:
    case ShellCommand::VolumeDown:
    case ShellCommand::ToggleMusic:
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
      if (Paused_) AnswerMenu(command);
      break;
  }
}

void GameShell::AnswerMenu(ShellCommand command) {
  if (HelpShowing_) {
    if (command == ShellCommand::MenuChoose || command == ShellCommand::MenuClick) CloseHelp();
    return;
  }
  const MenuLine before = Menu_.Selected();
  const std::optional<PointerSpot> pointer =
      command == ShellCommand::MenuPoint || command == ShellCommand::MenuClick
          ? Window_.PointerInPicture()
          : std::nullopt;
  // Letting the pointer go at the pause's start moves it (SDL puts it back where it was): only
  // the player's own moving of it chooses a line, so the keys start from Resume.
  if (command == ShellCommand::MenuPoint && pointer == PointerAtPause_) return;
  PointerAtPause_.reset();
  Do(Menu_.Answer(command, pointer));
  if (Menu_.Selected() != before) StillChanged_ = true;
}

void GameShell::Do(MenuAction action) {
  switch (action) {
    case MenuAction::None:
      return;
    case MenuAction::Resume:
      Paused_ = false;
      return;
    case MenuAction::Quit:
      QuitAsked_ = true;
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

void GameShell::CloseHelp() {
  HelpShowing_ = false;
  StillChanged_ = true;
  if (HelpFromPlay_) Paused_ = false;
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

void GameShell::FrameStarting() {
  // The host's own frame start first: it waits while the window is away. A pause then waits
  // inside this frame start, so the host sees one frame start for each game frame; P, the only
  // way out of it besides quitting, needs the window in front.
  // A frame deferred in a pause comes back here; the host's own start of it is done already.
  if (!Pausing_) Inner_.FrameStarting();
  AnswerCommands();
  if ((PauseAsked_ || HelpAsked_ || Pausing_) && !PlayAgainAsked_) RunPause();
  if (QuitAsked_) throw EndProgram{StopCause::PlayerQuit};
  // The lost game's best was recorded when its defeat first showed.
  if (PlayAgainAsked_) throw PlayAgainRequest{};
  // A replay has no playing again, so no line that offers it.
  DefeatShowing_ = !Replay_ && Game_ && Game_->GameStarted && Game_->PlayerHP <= 0;
}

void GameShell::RunPause() {
  // A window that cannot wait leaves the pause by FrameDeferred and comes back to it with the
  // same frame: the pause begins only once.
  if (!Pausing_) {
    HelpShowing_ = HelpFromPlay_ = HelpAsked_;
    PauseAsked_ = HelpAsked_ = false;
    Paused_ = Pausing_ = true;
    Menu_.Open();
    Window_.HoldPointer(false);
    PointerAtPause_ = Window_.PointerInPicture();
    ShowPaused();
  }
  // However the pause ends (P again, Quit, the window closed), it is over; a deferred frame
  // only leaves it for a while.
  struct Unpause {
    bool& Paused;
    bool& Pausing;
    bool Deferred = false;
    ~Unpause() {
      if (!Deferred) Paused = Pausing = false;
    }
  } unpause{Paused_, Pausing_};
  try {
    while (Paused_ && !QuitAsked_) {
      const bool redraw = Window_.WaitForEvent();
      StillChanged_ = false;
      AnswerCommands();
      if ((redraw || StillChanged_) && Paused_ && !QuitAsked_) ShowPaused();
    }
  } catch (const FrameDeferred&) {
    unpause.Deferred = true;
    throw;
  }
  if (!QuitAsked_) Window_.HoldPointer(true);
}

void GameShell::HoldEndOfReplay() {
  if (!HoldAtEnd_) return;
  EndShowing_ = true;
  Window_.HoldPointer(false);
  ShowStill(&Overlays::DrawEndOfReplay);
  try {
    while (!QuitAsked_) {
      const bool redraw = Window_.WaitForEvent();
      AnswerCommands();
      if (redraw) ShowStill(&Overlays::DrawEndOfReplay);
    }
  } catch (const EndProgram&) {
    // The window closed: the player quits.
  }
  EndShowing_ = false;
}

void GameShell::ShowPaused() {
  Decorated_ = Last_;
  const OverlayPicture picture{Decorated_.data(), LastWidth_, LastHeight_};
  if (HelpShowing_) {
    Overlays_->DrawHelp(picture, Version_);
  } else {
    const MenuValues values{Settings_.Volume, Settings_.Mute || MutedForThisRun_, Settings_.Music,
                            Window_.Fullscreen(), Settings_.MouseSpeed};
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

void GameShell::ShowStill(void (Overlays::*draw)(const OverlayPicture&) const) {
  Decorated_ = Last_;
  ((*Overlays_).*draw)({Decorated_.data(), LastWidth_, LastHeight_});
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
  const bool title = Game_ && !Game_->GameStarted;
  if (DefeatShowing_) RecordBest();
  const std::string bestLine = DescribeBest(Best_.Best());
  const std::string notice = NoticeNow();
  if (!DefeatShowing_ && !title && notice.empty()) {
    Last_.assign(pixels, pixels + count);
    Inner_.Present(pixels, width, height);
    return;
  }
  Decorated_.assign(pixels, pixels + count);
  const OverlayPicture picture{Decorated_.data(), width, height};
  if (DefeatShowing_) {
    Overlays_->DrawPlayAgain(picture);
    Overlays_->DrawBest(picture, overlay_place::kPlayAgainLeft, overlay_place::kDefeatBestTop,
                        bestLine, NewBest_);
  } else if (title) {
    // The title's foot: the best at the left, the keys and the version at the right. Once the
    // game starts neither shows.
    Overlays_->DrawBest(picture, overlay_place::kTitleBestLeft, overlay_place::kTitleBestTop,
                        bestLine, false);
    Overlays_->DrawHelpLine(picture, Version_);
  }
  Overlays_->DrawNotice(picture, notice);
  Inner_.Present(Decorated_.data(), width, height);
  // A pause dims what the player last saw, messages and all.
  Last_.swap(Decorated_);
}
