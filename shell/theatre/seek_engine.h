// SeekEngine: the replay theatre's one game of a recording, which it runs to any frame at once.
// A scan runs the whole recording silently first: its length, the marks of the timeline (each
// wave's announcement, the ship's loss) and a snapshot of the game every ten seconds. A seek
// goes back to the nearest snapshot at or before the frame before the target (or runs on from
// where the game is, when that is nearer), runs up to there with nothing drawn and nothing
// heard, then draws the target. The game's rules run unchanged; only which frames are drawn and
// heard differs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "assembly/game.h"
#include "core/game_events.h"
#include "services/draw_sink.h"
#include "services/frame_input.h"
#include "services/host.h"
#include "shell/theatre/game_snapshot.h"
#include "shell/theatre/theatre_host.h"

struct TheatreMark {
  enum class Kind { Wave, Loss };
  Kind What = Kind::Wave;
  int64_t Frame = 0;  // the frame in which it happened
  int32_t Wave = 0;   // the wave announced
};

class SeekEngine {
 public:
  // Frames between snapshots: ten seconds of the game.
  static constexpr int64_t kSnapshotFrames = 600;

  // real lends the loaders; screen draws the frames shown and must outlive the engine.
  SeekEngine(Host& real, std::vector<FrameInput> records, uint32_t seed, DrawSink& screen);
  ~SeekEngine();
  SeekEngine(const SeekEngine&) = delete;
  SeekEngine& operator=(const SeekEngine&) = delete;

  // One more sink that hears the frames drawn (a test's trace); before Scan.
  void AlsoDrawTo(DrawSink& sink);
  // Where the events of the frames heard go (the sound); none: nowhere.
  void HearThrough(GameEvents* events) { Heard_.To = events; }

  // Runs the whole recording once, silently; afterwards the game stands before its first frame.
  void Scan();

  // Frames the recording shows, and the frame shown (0: none yet).
  int64_t Length() const { return Length_; }
  int64_t Position() const { return Host_.FramesBegun(); }
  // The recorded game ended itself in its last frame (rather than its records running out).
  bool EndedItself() const { return EndedItself_; }
  const std::vector<TheatreMark>& Marks() const { return Marks_; }
  const std::vector<FrameInput>& Records() const { return Records_; }
  uint32_t Seed() const { return Seed_; }
  bool GameStarted() const { return Game_->Form.GameStarted; }

  // Draws frame (clamped to 1 .. Length), sought from wherever the game stands.
  void Seek(int64_t frame);
  // Runs count frames on from the position (fewer at the end), the last one drawn, every one
  // heard when heard is set.
  void RunOn(int64_t count, bool heard);

  size_t SnapshotMemory() const;
  size_t Snapshots() const { return Snapshots_.size(); }

 private:
  // Forwards the drawing to the screen (and the extra sinks) only while open.
  class Gate;
  // Forwards what the game tells to the sound while it is set, and to the scan's marks.
  class Heard final : public GameEvents {
   public:
    GameEvents* To = nullptr;
    bool Open = false;
    SeekEngine* Scanning = nullptr;
    void PlayerFired(float X, int32_t WeaponLevel) override;
    void EnemyFired(float X, const EnemyEventInfo& Enemy) override;
    void EnemyHit(float X, const EnemyEventInfo& Enemy, float HP) override;
    void EnemyExploded(float X, const EnemyEventInfo& Enemy) override;
    void PowerUpCollected(float X) override;
    void ShipHit(float X, float Damage) override;
    void LevelGained(int32_t SkillLevel) override;
    void WaveAnnounced(int32_t Wave) override;
    void ShipLost(float X) override;
    void ButtonHovered(TitleButton Button) override;
    void ButtonPressed(TitleButton Button) override;

   private:
    GameEvents* Now() const { return Open ? To : nullptr; }
  };

  // The scan's mark of a wave's announcement, in the first frame of the run that shows it.
  void MarkWave();
  // One frame of the game; false once the recording has no more to show.
  bool RunFrame(bool drawn);

  std::vector<FrameInput> Records_;
  uint32_t Seed_;
  TheatreHost Host_;
  std::unique_ptr<Gate> Gate_;
  Heard Heard_;
  std::unique_ptr<Game> Game_;
  std::vector<GameSnapshot> Snapshots_;  // every kSnapshotFrames, from frame 0
  std::vector<TheatreMark> Marks_;
  int64_t Length_ = 0;
  bool EndedItself_ = false;
  bool Ended_ = false;  // the game under way has ended (its last frame has run)
};
