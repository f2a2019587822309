// The trace's records, formatted straight into the writer's buffer.
#include "tools/sim/trace_writer.h"

#include <algorithm>
#include <cstring>

#include "objects/game_object.h"
#include "tools/sim/trace_format.h"

namespace {
// Room for a record's letter, twelve numbers and their spaces.
constexpr size_t kRecordBytes = 16 * (trace_format::kMaxNumber + 1);

// Copies s without a terminator and returns the position just after it, so calls can be chained.
// It checks no bounds: the caller must have reserved the room.
char* Put(char* out, std::string_view s) {
  std::memcpy(out, s.data(), s.size());
  return out + s.size();
}

char* SpaceReal(char* out, float value) {
  *out++ = ' ';
  return trace_format::Real(out, value);
}
}  // namespace

// However small bufferBytes is, the buffer holds at least two ordinary records, so only long text
// can make Reserve enlarge it.
TraceWriter::TraceWriter(std::FILE* out, size_t bufferBytes)
    : Out_(out), Buffer_(std::max(bufferBytes, 2 * kRecordBytes)) {}

// The result is lost here, so a caller that must know of a write failure calls Flush itself
// beforehand. Out_ must still be open at this point, and it isn't closed here.
TraceWriter::~TraceWriter() {
  Flush();
}

bool TraceWriter::Flush() {
  if (Used_ > 0 && !Failed_) {
    // A failure is permanent: later calls skip the write and keep returning false.
    Failed_ = std::fwrite(Buffer_.data(), 1, Used_, Out_) != Used_ || std::fflush(Out_) != 0;
  }
  // Emptied even after a failure, so later records can still be formatted, though they are
  // dropped.
  Used_ = 0;
  return !Failed_;
}

// The returned pointer holds only until the next Reserve, which may flush or move the buffer.
char* TraceWriter::Reserve(size_t bytes) {
  if (Buffer_.size() - Used_ < bytes) {
    Flush();
    // The flush has set Used_ to 0, so the whole buffer counts as free room.
    if (Buffer_.size() < bytes) Buffer_.resize(bytes);  // one very long text
  }
  return Buffer_.data() + Used_;
}

void TraceWriter::Rnd(float value) {
  char* out = Put(Reserve(kRecordBytes), "R");
  out = SpaceReal(out, value);
  *out++ = '\n';
  Commit(out);
}

void TraceWriter::Frame(int32_t frame, bool inGame) {
  char* out = Put(Reserve(kRecordBytes), "F ");
  out = trace_format::Whole(out, frame);
  out = Put(out, inGame ? " G\n" : " T\n");
  Commit(out);
}

void TraceWriter::Object(const GameObject& obj) {
  // Corners 0 and 2 stand for the whole quad, and the depth comes from corner 0 alone. With the
  // position and the sheet number that makes twelve numbers, the most kRecordBytes allows for.
  const auto& quad = obj.Vertices();
  char* out = Put(Reserve(kRecordBytes), "O");
  out = SpaceReal(out, obj.X());
  out = SpaceReal(out, obj.Y());
  out = SpaceReal(out, quad[0].z);
  out = SpaceReal(out, quad[0].x);
  out = SpaceReal(out, quad[0].y);
  out = SpaceReal(out, quad[2].x);
  out = SpaceReal(out, quad[2].y);
  out = SpaceReal(out, quad[0].tu);
  out = SpaceReal(out, quad[0].tv);
  out = SpaceReal(out, quad[2].tu);
  out = SpaceReal(out, quad[2].tv);
  *out++ = ' ';
  out = trace_format::Whole(out, obj.SheetNo());
  *out++ = '\n';
  Commit(out);
}

void TraceWriter::Bar(float BarX, float BarY, float MaxValue, float Value, float HalfHeight,
                      float HalfWidth, uint32_t Colour) {
  char* out = Put(Reserve(kRecordBytes), "B");
  out = SpaceReal(out, BarX);
  out = SpaceReal(out, BarY);
  out = SpaceReal(out, MaxValue);
  out = SpaceReal(out, Value);
  out = SpaceReal(out, HalfHeight);
  out = SpaceReal(out, HalfWidth);
  *out++ = ' ';
  out = trace_format::Colour(out, Colour);
  *out++ = '\n';
  Commit(out);
}

void TraceWriter::Text(bool large, float TextX, float TextY, uint32_t Colour,
                       std::string_view text) {
  // Leaves two output bytes for each byte of text: 10 bytes add 20 to the fixed room.
  char* out = Put(Reserve(kRecordBytes + 2 * text.size()), large ? "L" : "S");
  out = SpaceReal(out, TextX);
  out = SpaceReal(out, TextY);
  *out++ = ' ';
  out = trace_format::Colour(out, Colour);
  *out++ = ' ';
  out = trace_format::Text(out, text);
  *out++ = '\n';
  Commit(out);
}

void TraceWriter::Keyboard(bool escapeDown) {
  Commit(Put(Reserve(kRecordBytes), escapeDown ? "K 1\n" : "K 0\n"));
}

void TraceWriter::End(std::string_view how) {
  // Put copies how byte for byte, so its plain size is enough extra room.
  char* out = Put(Reserve(kRecordBytes + how.size()), "END ");
  out = Put(out, how);
  *out++ = '\n';
  Commit(out);
}
