// The trace's records, formatted straight into the writer's buffer.
#include "replay/trace_writer.h"

#include <algorithm>
#include <cstring>

#include "objects/game_object.h"
#include "replay/trace_format.h"

namespace {
// Room for a record's letter, twelve numbers and their spaces.
constexpr size_t kRecordBytes = 16 * (trace_format::kMaxNumber + 1);

char* Put(char* out, std::string_view s) {
  std::memcpy(out, s.data(), s.size());
  return out + s.size();
}
}  // namespace

// The floor of two records (2 * 16 * 33 = 1056 bytes) means that any record without a text fits
// once the buffer has been flushed, however small bufferBytes is.
TraceWriter::TraceWriter(LineFile& out, size_t bufferBytes)
    : Out_(out), Buffer_(std::max(bufferBytes, 2 * kRecordBytes)) {
  LastObjectText_.reserve(kRecordBytes);
}

// The last records go out here, so the LineFile must outlive the writer. The result is lost; a
// caller that needs it calls Flush first.
TraceWriter::~TraceWriter() {
  Flush();
}

bool TraceWriter::Flush() {
  if (Used_ > 0 && !Failed_) {
    Failed_ = !Out_.Write(Buffer_.data(), Used_);
  }
  // The buffer is emptied even after a failure, so later records are still formatted but go
  // nowhere.
  Used_ = 0;
  // Offsets into the emptied buffer mean nothing now; a stale end could match a later Used_ and
  // make TakeBackFrame cut off other records.
  FrameLineEnd_ = std::numeric_limits<size_t>::max();
  return !Failed_;
}

void TraceWriter::TakeBackFrame() {
  if (Used_ == FrameLineEnd_) Used_ = FrameLineStart_;
  FrameLineEnd_ = std::numeric_limits<size_t>::max();
}

// The pointer holds only until the next Reserve, which may flush or reallocate. Used_ moves only
// at Commit, so a flush here sends whole records.
char* TraceWriter::Reserve(size_t bytes) {
  if (Buffer_.size() - Used_ < bytes) {
    Flush();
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
  char* start = Reserve(kRecordBytes);
  char* out = Put(start, "F ");
  out = trace_format::Whole(out, frame);
  out = Put(out, inGame ? " G\n" : " T\n");
  Commit(out);
  // Taken after Reserve, which may have flushed and reset both offsets. Any later Commit moves
  // Used_ past FrameLineEnd_, and that is how TakeBackFrame knows something followed.
  FrameLineStart_ = static_cast<size_t>(start - Buffer_.data());
  FrameLineEnd_ = Used_;
}

void TraceWriter::Object(const GameObject& obj) {
  const auto& quad = obj.Vertices();
  const float reals[11] = {obj.X(),   obj.Y(),    quad[0].z,  quad[0].x,  quad[0].y, quad[2].x,
                           quad[2].y, quad[0].tu, quad[0].tv, quad[2].tu, quad[2].tv};
  std::array<uint32_t, 12> values;
  std::memcpy(values.data(), reals, sizeof reals);
  values[11] = static_cast<uint32_t>(obj.SheetNo());
  char* start = Reserve(kRecordBytes);
  // Comparing bits rather than floats keeps 0 and -0 apart, as their texts differ, and lets a NaN
  // match itself. The empty check stops a first object of all zeros from matching the initial
  // LastObject_.
  if (values == LastObject_ && !LastObjectText_.empty()) {
    std::memcpy(start, LastObjectText_.data(), LastObjectText_.size());
    Commit(start + LastObjectText_.size());
    return;
  }
  char* out = Put(start, "O");
  for (const float value : reals) out = SpaceReal(out, value);
  *out++ = ' ';
  out = trace_format::Whole(out, obj.SheetNo());
  *out++ = '\n';
  Commit(out);
  LastObject_ = values;
  LastObjectText_.assign(start, out);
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
  // Escaping can double each character, so a text of 1000 reserves 528 + 2000 bytes.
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

// Only buffers the line; it reaches the file with the next Flush or the destructor.
void TraceWriter::End(std::string_view how) {
  char* out = Put(Reserve(kRecordBytes + how.size()), "END ");
  out = Put(out, how);
  *out++ = '\n';
  Commit(out);
}
