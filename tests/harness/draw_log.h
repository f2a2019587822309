// A drawing sink for tests: every draw the game makes, kept per frame in the order drawn, with each
// object's place and picture at the call; the Escape snapshot of every frame; and a hook that
// runs at the start of every frame, before the mouse is read, so a test can put the game in a
// state mid-run.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/game_object.h"
#include "services/draw_sink.h"

struct Drawn {
  enum class Kind { Object, Bar, SmallText, LargeText };
  Kind kind = Kind::Object;
  const GameObject* object = nullptr;
  float x = 0, y = 0;    // the object's X and Y, the bar's BarX and BarY, or the text position
  float tu = 0, tv = 0;  // the object's vertex-0 texture place: which picture it showed
  float maxValue = 0, value = 0, halfHeight = 0, halfWidth = 0;
  uint32_t colour = 0;
  std::string text;
  int frame = 0;

  bool IsText() const { return kind == Kind::SmallText || kind == Kind::LargeText; }
};

// The arguments of one bar call, so a drawn bar is checked in a single comparison.
struct BarArgs {
  float x = 0, y = 0, maxValue = 0, value = 0, halfHeight = 0, halfWidth = 0;
  uint32_t colour = 0;
  bool operator==(const BarArgs&) const = default;
};

inline BarArgs ArgsOf(const Drawn& bar) {
  return {bar.x, bar.y, bar.maxValue, bar.value, bar.halfHeight, bar.halfWidth, bar.colour};
}

inline std::ostream& operator<<(std::ostream& out, const BarArgs& b) {
  return out << "bar (" << b.x << ", " << b.y << ") " << b.value << "/" << b.maxValue << " half "
             << b.halfWidth << " x " << b.halfHeight << " colour " << std::hex << b.colour
             << std::dec;
}

class DrawLog : public DrawSink {
 public:
  // Called with the number (from 1) of the frame that is beginning.
  std::function<void(int)> OnFrame;

  // Frame 0 holds what was drawn outside any frame (routines called directly by a test).
  std::vector<std::vector<Drawn>> frames{1};
  std::vector<bool> escape;

  void FrameBegins(uint32_t) override {
    frames.emplace_back();
    if (OnFrame) OnFrame(static_cast<int>(frames.size() - 1));
  }
  void Object(const GameObject& obj, const TextureTable&) override {
    Drawn d = Begin(Drawn::Kind::Object);
    d.object = &obj;
    d.x = obj.X();
    d.y = obj.Y();
    d.tu = obj.Vertices()[0].tu;
    d.tv = obj.Vertices()[0].tv;
    frames.back().push_back(std::move(d));
  }
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour) override {
    Drawn d = Begin(Drawn::Kind::Bar);
    d.x = BarX;
    d.y = BarY;
    d.maxValue = MaxValue;
    d.value = Value;
    d.halfHeight = HalfHeight;
    d.halfWidth = HalfWidth;
    d.colour = Colour;
    frames.back().push_back(std::move(d));
  }
  void Text(TextSize size, float TextX, float TextY, std::string_view text,
            uint32_t Colour) override {
    Drawn d = Begin(size == TextSize::Large ? Drawn::Kind::LargeText : Drawn::Kind::SmallText);
    d.x = TextX;
    d.y = TextY;
    d.text = std::string(text);
    d.colour = Colour;
    frames.back().push_back(std::move(d));
  }
  void FrameEnds(const FrameEnd& end) override { escape.push_back(end.EscapeDown); }

  // Forgets every draw so far; frames keep their numbers.
  void Clear() {
    for (std::vector<Drawn>& frame : frames) frame.clear();
  }

  // The texts of one frame, in the order drawn.
  std::vector<Drawn> Texts(size_t frame) const {
    return Select(frames.at(frame), [](const Drawn& d) { return d.IsText(); });
  }
  // How often obj was drawn in one frame.
  int Draws(size_t frame, const GameObject* obj) const {
    int n = 0;
    for (const Drawn& d : frames.at(frame)) n += d.object == obj ? 1 : 0;
    return n;
  }
  // Whether a text equal to text was drawn in one frame.
  bool HasText(size_t frame, std::string_view text) const {
    for (const Drawn& d : frames.at(frame)) {
      if (d.IsText() && d.text == text) return true;
    }
    return false;
  }

  // Across every frame, in the order drawn: the objects, the bars, the texts, one object's draws.
  std::vector<Drawn> Objects() const {
    return Select([](const Drawn& d) { return d.kind == Drawn::Kind::Object; });
  }
  std::vector<Drawn> Bars() const {
    return Select([](const Drawn& d) { return d.kind == Drawn::Kind::Bar; });
  }
  std::vector<Drawn> Texts() const {
    return Select([](const Drawn& d) { return d.IsText(); });
  }
  std::vector<Drawn> Of(const GameObject* obj) const {
    return Select([obj](const Drawn& d) { return d.object == obj; });
  }

 private:
  Drawn Begin(Drawn::Kind kind) const {
    Drawn d;
    d.kind = kind;
    d.frame = static_cast<int>(frames.size() - 1);
    return d;
  }
  template <typename Keep>
  static void Collect(const std::vector<Drawn>& frame, Keep keep, std::vector<Drawn>& out) {
    for (const Drawn& d : frame) {
      if (keep(d)) out.push_back(d);
    }
  }
  template <typename Keep>
  static std::vector<Drawn> Select(const std::vector<Drawn>& frame, Keep keep) {
    std::vector<Drawn> out;
    Collect(frame, keep, out);
    return out;
  }
  template <typename Keep>
  std::vector<Drawn> Select(Keep keep) const {
    std::vector<Drawn> out;
    for (const std::vector<Drawn>& frame : frames) Collect(frame, keep, out);
    return out;
  }
};
