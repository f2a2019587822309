// The shell's part of the replay theatre: a recording watched, or the game just lost; its frames
// shown on the beat past the recorder; leaving it; and taking over from the frame shown.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "assembly/game.h"
#include "replay/theatre_input.h"
#include "services/pixel_sink.h"
#include "shell/game_shell.h"
#include "shell/overlays.h"
#include "shell/sound/sound_cues.h"
#include "shell/theatre/theatre.h"
#include "shell/theatre/timeline_overlay.h"

namespace {
// "Watch the last moments" starts this long before the loss.
constexpr int64_t kLastMomentsFrames = 600;
}  // namespace

void GameShell::OpenTheatre(std::vector<FrameInput> records, uint32_t seed) {
  Theatre_ = std::make_unique<Theatre>(Inner_, std::move(records), seed, *Screen_);
  HeldSince_ = Inner_.GetTickCount();
  State_ = RunState::Watching;
  Window_.SetWatching(true);
  Window_.HoldPointer(false);
}

void GameShell::RunTheatreFrame() {
  // The window's frame start (its events, the commands they brought), as a game frame's.
  if (!HostFrameStarted_) Link_->FrameStarting();
  HostFrameStarted_ = true;
  AnswerCommands();
  if (State_ != RunState::Watching) return;
  HostFrameStarted_ = false;
  // The beat; the player's Escape leaves the theatre.
  if (Link_->ReadFrameInput().esc) {
    LeaveTheatre();
    return;
  }
  SoundCues* cues = WatchCues_ ? WatchCues_() : nullptr;
  if (cues) cues->InGame(Theatre_->Engine().GameStarted());
  Theatre_->Engine().HearThrough(cues);
  Theatre_->Beat(Inner_.GetTickCount());
  ShowTheatre();
}

void GameShell::ShowTheatre() {
  const Picture shown = Screen_->FinishedPicture();
  if (!shown.Pixels) return;
  LastWidth_ = shown.Width;
  LastHeight_ = shown.Height;
  Decorated_.assign(shown.Pixels, shown.Pixels + static_cast<size_t>(shown.Width) *
                                                     static_cast<size_t>(shown.Height));
  const OverlayPicture picture{Decorated_.data(), shown.Width, shown.Height};
  if (WatchingRecording_ && Theatre_->AtEnd()) Overlays_->DrawEndOfReplay(picture);
  DrawTimeline(picture, Overlays_->SmallFont(), Theatre_->View(Inner_.GetTickCount()));
  Overlays_->DrawNotice(picture, NoticeNow());
  Link_->Present(Decorated_.data(), shown.Width, shown.Height);
  // The next picture is copied into Decorated_ afresh: the two may trade places.
  Last_.swap(Decorated_);
}

void GameShell::LeaveTheatre() {
  const bool atEnd = Theatre_->AtEnd();
  const bool endedItself = Theatre_->Engine().EndedItself();
  Theatre_.reset();
  Window_.SetWatching(false);
  if (WatchingRecording_) {
    // A recording watched to its end ends the run as the recording did.
    EndRun(!atEnd ? StopCause::PlayerQuit
                  : (endedItself ? StopCause::GameEnded : StopCause::InputEnded));
    return;
  }
  // Back to the defeat the last moments were watched from; its clock held meanwhile.
  HeldMilliseconds_ += Inner_.GetTickCount() - HeldSince_;
  State_ = RunningState();
  Window_.HoldPointer(true);
}

void GameShell::WatchLastMoments() {
  if (Played_.empty()) return;
  OpenTheatre(Played_, PlayedSeed_);
  int64_t loss = Theatre_->Engine().Length();
  for (const TheatreMark& mark : Theatre_->Engine().Marks()) {
    if (mark.What == TheatreMark::Kind::Loss) loss = mark.Frame;
  }
  Theatre_->SeekTo(std::max<int64_t>(loss - kLastMomentsFrames, 1), Inner_.GetTickCount());
  ShowTheatre();
}

void GameShell::TakeOver() {
  SeekEngine& engine = Theatre_->Engine();
  // A recorded game that ended itself in the frame shown has nothing left to take over.
  if (engine.Position() < 1 || (engine.EndedItself() && Theatre_->AtEnd())) return;
  const auto shownTo = engine.Records().begin() + static_cast<std::ptrdiff_t>(engine.Position());
  Link_->CatchUp(std::vector<FrameInput>(engine.Records().begin(), shownTo), engine.Seed());
  Theatre_.reset();
  Window_.SetWatching(false);
  WatchingRecording_ = false;
  // The new game's clock goes on from the theatre's frame clock.
  HeldMilliseconds_ = 0;
  // The caught-up frames are drawn and heard nowhere: the theatre showed them already.
  BeginGame(false);
  TakenOver_ = true;
  Game_->AttachEvents(Hush_);
  while (Link_->CatchingUp() && Game_) {
    std::optional<StopCause> ended = Game_->PrepareFrame();
    if (!ended) {
      Inner_.FrameStarting();
      ended = Game_->RunFrame();
    }
    if (ended) {
      EndGame(*ended);
      return;
    }
  }
  Game_->AttachSink(*Screen_);
  if (SoundCues* cues = WatchCues_ ? WatchCues_() : nullptr) {
    cues->InGame(Game_->Form.GameStarted);
    Game_->AttachEvents(*cues);
  }
  State_ = RunningState();
  HostFrameStarted_ = false;
  Window_.HoldPointer(true);
}

void GameShell::Randomize() {
  Inner_.Randomize();
  Played_.clear();
  PlayedSeed_ = SeedOf_ ? SeedOf_() : 0;
}

FrameInput GameShell::ReadFrameInput() {
  const FrameInput input = Inner_.ReadFrameInput();
  if (Link_) Played_.push_back(input);
  return input;
}
