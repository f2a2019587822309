// A recorder for tests: what each frame drew, in order, with each object's place at the call;
// and a hook that runs at the start of every frame, before the mouse is read, so a test can put
// the game in a state mid-run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/game_object.h"
#include "platform/recorder.h"

struct Drawn {
  enum class Kind { Object, Bar, SmallText, LargeText };
  Kind kind = Kind::Object;
  const GameObject* object = nullptr;
  float x = 0, y = 0;  // the object's X and Y, the bar's BarX and BarY, or the text position
  float maxValue = 0, value = 0, halfHeight = 0, halfWidth = 0;
  uint32_t colour = 0;
  std::string text;
};

class FrameLog : public Recorder {
 public:
  // Called with the number (from 1) of the frame that is beginning.
  std::function<void(int)> OnFrame;

  // Frame 0 holds what was drawn outside any frame (routines called directly by a test).
  std::vector<std::vector<Drawn>> frames{1};
  std::vector<bool> escape;

  void FrameBegins() override {
    frames.emplace_back();
    if (OnFrame) OnFrame(static_cast<int>(frames.size() - 1));
  }
  void Object(const GameObject& obj) override {
    Drawn d;
    d.object = &obj;
    d.x = obj.X();
    d.y = obj.Y();
    frames.back().push_back(d);
  }
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour) override {
    Drawn d;
    d.kind = Drawn::Kind::Bar;
    d.x = BarX;
    d.y = BarY;
    d.maxValue = MaxValue;
    d.value = Value;
    d.halfHeight = HalfHeight;
    d.halfWidth = HalfWidth;
    d.colour = Colour;
    frames.back().push_back(d);
  }
  void Text(bool large, float TextX, float TextY, std::string_view text, uint32_t Colour) override {
    Drawn d;
    d.kind = large ? Drawn::Kind::LargeText : Drawn::Kind::SmallText;
    d.x = TextX;
    d.y = TextY;
    d.text = std::string(text);
    d.colour = Colour;
    frames.back().push_back(d);
  }
  void Keyboard(bool escapeDown) override { escape.push_back(escapeDown); }

  // The texts of one frame, in the order drawn.
  std::vector<Drawn> Texts(size_t frame) const {
    std::vector<Drawn> out;
    for (const Drawn& d : frames.at(frame)) {
      if (d.kind == Drawn::Kind::SmallText || d.kind == Drawn::Kind::LargeText) out.push_back(d);
    }
    return out;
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
      if (d.kind != Drawn::Kind::Object && d.kind != Drawn::Kind::Bar && d.text == text) {
        return true;
      }
    }
    return false;
  }
};
