// Writes the trace's records, one a line, through a large buffer that goes out in big writes:
// a fight writes tens of megabytes a minute of play.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/files/line_file.h"
#include "replay/real_text_cache.h"

class GameObject;

class TraceWriter {
 public:
  // out stays the caller's; nothing is written to it until the buffer is full or Flush. The
  // buffer always goes out whole records at a time, so a write that fails leaves the file at
  // its last whole record.
  explicit TraceWriter(LineFile& out, size_t bufferBytes = size_t{1} << 20);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void Rnd(float value);                   // R v
  void Frame(int32_t frame, bool inGame);  // F n T / F n G
  void Object(const GameObject& obj);      // O X Y z x0 y0 x2 y2 u0 v0 u2 v2 sheet
  void Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight, float HalfWidth,
           uint32_t Colour);  // B ...
  void Text(bool large, float TextX, float TextY, uint32_t Colour,
            std::string_view text);  // S x y colour text / L ...
  void Keyboard(bool escapeDown);    // K e
  void End(std::string_view how);    // END ended / END input

  // Writes out what is buffered; false once any write has failed.
  bool Flush();
  // Whether a write has failed: nothing more reaches the file.
  bool Failed() const { return Failed_; }
  // Forgets what is buffered and writes nothing more: the run it told of never began.
  void Drop() {
    Used_ = 0;
    Failed_ = true;
  }
  // Takes back the F line just written, when nothing has followed it: its frame was cut off
  // before the frame's input was read (the window closed in that instant), so the frame did not
  // happen, as in the recording.
  void TakeBackFrame();

 private:
  // Makes room for bytes more characters, writing the buffer out first if needed.
  char* Reserve(size_t bytes);
  void Commit(char* end) { Used_ = static_cast<size_t>(end - Buffer_.data()); }
  // A space and the real's text.
  char* SpaceReal(char* out, float value) {
    *out++ = ' ';
    return Reals_.Real(out, value);
  }

  LineFile& Out_;
  std::vector<char> Buffer_;
  size_t Used_ = 0;
  bool Failed_ = false;
  // Where the last F line starts and ends in the buffer; no end once anything has followed it.
  size_t FrameLineStart_ = 0;
  size_t FrameLineEnd_ = std::numeric_limits<size_t>::max();
  RealTextCache Reals_;
  // The last object record and the bit patterns of its values: the pools' parked objects come
  // one after another with the same values, so most object records repeat the one before.
  std::array<uint32_t, 12> LastObject_{};
  std::vector<char> LastObjectText_;
};
