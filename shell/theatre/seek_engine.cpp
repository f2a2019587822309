// The theatre's game run to any frame: the scan, the snapshots and the seeks.
#include "shell/theatre/seek_engine.h"

#include <algorithm>
#include <utility>

// Runs one recorded game to any wanted frame. Scan first plays the whole recording silently, which
// settles the length, the marks and a row of snapshots, so it must come before any Seek or RunOn.
// A seek then restores a snapshot where it has to, runs the frames between unseen and draws only
// the target. Every frame goes through SeekEngine::RunFrame, which opens the gate between the game
// and its sinks just for that frame. Sound has a switch of its own, set only while RunOn runs.
class SeekEngine::Gate final : public DrawSink {
 public:
  explicit Gate(DrawSink& screen) { Sinks.push_back(&screen); }
  std::vector<DrawSink*> Sinks;
  bool Open = false;

  void FrameBegins(uint32_t clearColour) override {
    if (Open) {
      for (DrawSink* sink : Sinks) sink->FrameBegins(clearColour);
    }
  }
  void Object(const GameObject& obj, const TextureTable& textures) override {
    if (Open) {
      for (DrawSink* sink : Sinks) sink->Object(obj, textures);
    }
  }
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour) override {
    if (Open) {
      for (DrawSink* sink : Sinks)
        sink->Bar(BarX, BarY, MaxValue, Value, HalfHeight, HalfWidth, Colour);
    }
  }
  void Text(TextSize size, float TextX, float TextY, std::string_view text,
            uint32_t Colour) override {
    if (Open) {
      for (DrawSink* sink : Sinks) sink->Text(size, TextX, TextY, text, Colour);
    }
  }
  void FrameEnds(const FrameEnd& end) override {
    if (Open) {
      for (DrawSink* sink : Sinks) sink->FrameEnds(end);
    }
  }
  Picture FinishedPicture() const override {
    if (!Open) return {};
    for (DrawSink* sink : Sinks) {
      const Picture picture = sink->FinishedPicture();
      if (picture.Pixels) return picture;
    }
    return {};
  }
};

// Host_ keeps a reference to the records, so it is given the member Records_ and not the
// moved-from parameter. Game_ is declared after the host, the gate and the event receiver, so it
// is built last and destroyed before the things it points to.
SeekEngine::SeekEngine(Host& real, std::vector<FrameInput> records, uint32_t seed, DrawSink& screen)
    : Records_(std::move(records)),
      Seed_(seed),
      Host_(real, Records_, seed),
      Gate_(std::make_unique<Gate>(screen)),
      Game_(std::make_unique<Game>(Host_)) {
  Game_->AttachSink(*Gate_);
  Game_->AttachEvents(Heard_);
}

// Defaulted here and not in the header, since the unique_ptr can delete a Gate only where that
// class is complete.
SeekEngine::~SeekEngine() = default;

// Kept as a plain pointer, so the sink must outlive its use by the engine. Being behind the screen
// in the list, it supplies the finished picture only when the screen has none.
void SeekEngine::AlsoDrawTo(DrawSink& sink) {
  Gate_->Sinks.push_back(&sink);
}

// The frame in which the game stops still counts as run and returns true; the next call returns
// false.
bool SeekEngine::RunFrame(bool drawn) {
  // During the scan Length_ is the number of records, so running out of them ends here with Ended_
  // still false. Ended_ therefore means that the game itself stopped.
  if (Ended_ || Host_.FramesBegun() >= Length_) return false;
  Gate_->Open = drawn;
  std::optional<StopCause> stopped = Game_->PrepareFrame();
  if (!stopped) stopped = Game_->RunFrame();
  Gate_->Open = false;
  if (stopped) Ended_ = true;
  return true;
}

void SeekEngine::Scan() {
  Heard_.Scanning = this;
  // The start-up before the first frame, then frame 0's snapshot: every seek has one to start
  // from.
  Length_ = static_cast<int64_t>(Records_.size());
  if (!Game_->PrepareFrame()) Snapshots_.push_back(TakeSnapshot(*Game_, Host_));
  if (Snapshots_.empty()) {
    Length_ = 0;
    return;
  }
  while (RunFrame(false)) {
    MarkWave();
    // Snapshot i stands at frame i * 600, which Seek's division relies on. An ended game is not
    // kept, so a restored one can always run on.
    if (!Ended_ && Host_.FramesBegun() % kSnapshotFrames == 0) {
      Snapshots_.push_back(TakeSnapshot(*Game_, Host_));
    }
  }
  // A recorded game that ended itself shows its frames up to the last one it presented (the
  // title's Escape leaves before its frame is shown).
  EndedItself_ = Ended_;
  // From here RunFrame stops at the last presented frame. With 900 records and a game that leaves
  // in frame 900 before presenting it, the length is 899.
  Length_ = Host_.LastPresented();
  Heard_.Scanning = nullptr;
  RestoreSnapshot(Snapshots_.front(), *Game_, Host_);
  Ended_ = false;
}

void SeekEngine::MarkWave() {
  // A wave's announcement shows from the frame its countdown begins until it spawns; the first
  // one may have begun behind the title menu, so the mark goes where the run first shows it.
  const Form1& form = Game_->Form;
  // The countdown stays pending over many frames, so this is reached again and again for one wave.
  // With form.Wave at 2 the mark is for wave 3, and the following frames find it and add nothing.
  if (!form.GameStarted || !form.WavePending) return;
  const int32_t wave = form.Wave + 1;
  // Only the newest wave mark is compared; loss marks in between are passed over. A wave number
  // that comes round again after another wave gets a new mark.
  for (auto mark = Marks_.rbegin(); mark != Marks_.rend(); ++mark) {
    if (mark->What == TheatreMark::Kind::Wave) {
      if (mark->Wave == wave) return;
      break;
    }
  }
  Marks_.push_back({TheatreMark::Kind::Wave, Host_.FramesBegun(), wave});
}

void SeekEngine::Seek(int64_t frame) {
  if (Length_ == 0) return;
  frame = std::clamp<int64_t>(frame, 1, Length_);
  // The game stops one frame short, so that the target itself is run with the gate open. Seeking
  // to 1201 restores the snapshot at 1200 and runs one frame; seeking to 1200 restores 600 and
  // runs 599 unseen frames first.
  const int64_t before = frame - 1;
  // The latest snapshot at or before the frame before the target.
  const size_t index =
      std::min(Snapshots_.size() - 1, static_cast<size_t>(before / kSnapshotFrames));
  const GameSnapshot& nearest = Snapshots_[index];
  const int64_t at = Position();
  // The game only runs forwards, so it carries on from where it stands only between the snapshot
  // and the frame before the target. A seek to the frame already shown also goes back and runs it
  // again.
  if (Ended_ || at > before || at < nearest.Frame) {
    RestoreSnapshot(nearest, *Game_, Host_);
    Ended_ = false;
  }
  Heard_.Open = false;
  while (Position() < before) RunFrame(false);
  RunFrame(true);
}

void SeekEngine::RunOn(int64_t count, bool heard) {
  Heard_.Open = heard;
  for (int64_t i = 0; i < count; ++i) {
    // The recording's last frame is drawn even when count reaches past it. At 998 of 1000 with a
    // count of 4, frame 999 runs unseen, 1000 is drawn and the third call breaks the loop.
    if (!RunFrame(i + 1 == count || Position() + 1 == Length_)) break;
  }
  Heard_.Open = false;
}

size_t SeekEngine::SnapshotMemory() const {
  size_t bytes = 0;
  for (const GameSnapshot& snapshot : Snapshots_) bytes += SnapshotBytes(snapshot);
  return bytes;
}

// Like the other handlers below, drops the event when Now() gives null: while Open is off, or with
// no receiver set.
void SeekEngine::Heard::PlayerFired(float X, int32_t WeaponLevel) {
  if (GameEvents* to = Now()) to->PlayerFired(X, WeaponLevel);
}
void SeekEngine::Heard::EnemyFired(float X, const EnemyEventInfo& Enemy) {
  if (GameEvents* to = Now()) to->EnemyFired(X, Enemy);
}
void SeekEngine::Heard::EnemyHit(float X, const EnemyEventInfo& Enemy, float HP) {
  if (GameEvents* to = Now()) to->EnemyHit(X, Enemy, HP);
}
void SeekEngine::Heard::EnemyExploded(float X, const EnemyEventInfo& Enemy) {
  if (GameEvents* to = Now()) to->EnemyExploded(X, Enemy);
}
void SeekEngine::Heard::PowerUpCollected(float X) {
  if (GameEvents* to = Now()) to->PowerUpCollected(X);
}
void SeekEngine::Heard::ShipHit(float X, float Damage) {
  if (GameEvents* to = Now()) to->ShipHit(X, Damage);
}
void SeekEngine::Heard::LevelGained(int32_t SkillLevel) {
  if (GameEvents* to = Now()) to->LevelGained(SkillLevel);
}
void SeekEngine::Heard::WaveAnnounced(int32_t Wave) {
  if (GameEvents* to = Now()) to->WaveAnnounced(Wave);
}
// The mark is made whether or not sound is on, but only during the scan, so replaying the loss in
// a later seek adds no second mark.
void SeekEngine::Heard::ShipLost(float X) {
  if (Scanning) {
    Scanning->Marks_.push_back({TheatreMark::Kind::Loss, Scanning->Host_.FramesBegun(), 0});
  }
  if (GameEvents* to = Now()) to->ShipLost(X);
}
void SeekEngine::Heard::ButtonHovered(TitleButton Button) {
  if (GameEvents* to = Now()) to->ButtonHovered(Button);
}
void SeekEngine::Heard::ButtonPressed(TitleButton Button) {
  if (GameEvents* to = Now()) to->ButtonPressed(Button);
}
