// Writing and reading the baked glyph file. Numbers are little-endian; each glyph's coverage
// follows its five numbers; a checksum of everything before it closes the file.
#include "services/glyph_file.h"

#include <cstdint>
#include <set>
#include <stdexcept>

namespace {
// Turns baked glyphs into one byte string and back, refusing anything outside the limits below in
// both directions. EncodeGlyphFile checks each value before appending it and reports a bad one as
// std::invalid_argument. DecodeGlyphFile checks size, magic, version and checksum in that order,
// and only then walks the body with a Cursor through ReadFace and ReadGlyph. A failed check on the
// reading side throws Refused, which DecodeGlyphFile turns into an error text. Writer and reader
// must keep the same field order, since no field is labelled.
constexpr std::string_view kMagic = "SVGLYPHS";
constexpr uint16_t kVersion = 1;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxFaces = 8;
constexpr int kMaxPixelSize = 256;
constexpr int kMaxSide = 256;      // a glyph's picture, each way
constexpr int kMaxOffset = 1024;   // how far a picture's edge or the pen may move, each way
constexpr char kLowestChar = ' ';  // the printable ASCII characters
constexpr char kHighestChar = '~';

// FNV-1a over the bytes: enough to tell a damaged file, nothing secret to guard.
uint32_t Checksum(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    hash ^= static_cast<uint8_t>(c);
    // Unsigned multiplication wraps modulo 2^32, which the hash relies on.
    hash *= 16777619u;
  }
  return hash;
}

void Put8(std::string& out, int v) {
  out.push_back(static_cast<char>(static_cast<uint8_t>(v)));
}
// Negative values go out in two's complement: -3 becomes 0xFFFD, written as FD FF, and S16 turns
// it back into -3.
void Put16(std::string& out, int v) {
  const auto bits = static_cast<uint16_t>(v);
  Put8(out, bits & 0xFF);
  Put8(out, bits >> 8);
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) Put8(out, static_cast<int>(v >> (8 * i) & 0xFF));
}

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument(what);
}

// Reads the file front to back; every read is checked against what is left.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : Bytes_(bytes) {}
  bool Has(size_t n) const { return Bytes_.size() - At_ >= n; }
  size_t Left() const { return Bytes_.size() - At_; }
  // Checks nothing itself, so the caller must first make sure n bytes are left. Past the end,
  // substr would hand back a shorter part while At_ still moved by n, and the subtraction in Has
  // and Left would wrap.
  std::string_view Take(size_t n) {
    const std::string_view part = Bytes_.substr(At_, n);
    At_ += n;
    return part;
  }
  int U8() { return static_cast<uint8_t>(Take(1)[0]); }
  int U16() {
    // The low byte is read in a statement of its own because the operands of | have no fixed order
    // of evaluation.
    const int low = U8();
    return low | U8() << 8;
  }
  int S16() {
    const int v = U16();
    return v >= 0x8000 ? v - 0x10000 : v;
  }

 private:
  std::string_view Bytes_;
  size_t At_ = 0;
};

// Carries a refusal out of the nested readers; DecodeGlyphFile catches it, so callers get a result
// and not this exception.
struct Refused {
  std::string What;
};
void Check(bool ok, std::string what) {
  if (!ok) throw Refused{std::move(what)};
}
void Need(const Cursor& in, size_t n, const char* what) {
  Check(in.Has(n), std::string("cut short in ") + what);
}
bool Within(int v, int bound) {
  return v >= -bound && v <= bound;
}

GlyphPicture ReadGlyph(Cursor& in, const std::string& which) {
  // Five 16-bit numbers make 10 bytes, so the five reads below need no checks of their own.
  Need(in, 10, "a glyph's numbers");
  GlyphPicture glyph;
  glyph.Left = in.S16();
  glyph.Top = in.S16();
  glyph.Width = in.U16();
  glyph.Height = in.U16();
  glyph.Advance = in.S16();
  Check(Within(glyph.Left, kMaxOffset) && Within(glyph.Top, kMaxOffset) &&
            Within(glyph.Advance, kMaxOffset),
        which + " lies too far from its pen");
  // Checked before the area is worked out, so one glyph can ask for at most 256 x 256 = 65536
  // bytes.
  Check(glyph.Width <= kMaxSide && glyph.Height <= kMaxSide,
        which + " claims " + std::to_string(glyph.Width) + " x " + std::to_string(glyph.Height) +
            " pixels; a glyph has at most " + std::to_string(kMaxSide) + " each way");
  // Both sides zero is a glyph without ink; 0 x 5 is refused.
  Check((glyph.Width == 0) == (glyph.Height == 0), which + " has a picture with no area");
  const size_t bytes = static_cast<size_t>(glyph.Width) * static_cast<size_t>(glyph.Height);
  Need(in, bytes, "a glyph's picture");
  const std::string_view coverage = in.Take(bytes);
  glyph.Coverage.assign(coverage.begin(), coverage.end());
  return glyph;
}

// The caller passes the same sizes set for every face, which is how a repeated pixel size is
// noticed.
BakedFace ReadFace(Cursor& in, std::set<int>& sizes) {
  Need(in, 6, "a face's numbers");
  BakedFace face;
  face.PixelSize = in.U16();
  face.Glyphs.LineSkip = in.U16();
  const int first = in.U8();
  const int last = in.U8();
  const std::string size = std::to_string(face.PixelSize) + "-pixel face";
  Check(face.PixelSize >= 1 && face.PixelSize <= kMaxPixelSize,
        "a face of " + std::to_string(face.PixelSize) + " pixels; sizes are 1 to " +
            std::to_string(kMaxPixelSize));
  Check(sizes.insert(face.PixelSize).second,
        "two faces of " + std::to_string(face.PixelSize) + " pixels");
  Check(face.Glyphs.LineSkip >= 1 && face.Glyphs.LineSkip <= kMaxOffset,
        "the " + size + " has a line spacing of " + std::to_string(face.Glyphs.LineSkip));
  // Once this holds, both codes fit a char and the loop below reads at least one glyph.
  Check(first >= kLowestChar && last <= kHighestChar && first <= last,
        "the " + size + " claims characters " + std::to_string(first) + " to " +
            std::to_string(last) + "; it holds printable ASCII (32 to 126)");
  face.First = static_cast<char>(first);
  face.Last = static_cast<char>(last);
  for (int ch = first; ch <= last; ++ch) {
    face.Glyphs.Glyphs.push_back(ReadGlyph(in, "the " + size + "'s glyph " + std::to_string(ch)));
  }
  return face;
}
}  // namespace

std::string EncodeGlyphFile(const BakedGlyphs& glyphs) {
  // The length is stored in a single byte, which this limit keeps it well within.
  Require(glyphs.FaceName.size() <= kMaxNameBytes, "the face's name is too long");
  Require(!glyphs.Faces.empty() && glyphs.Faces.size() <= kMaxFaces, "1 to 8 faces");
  std::string out(kMagic);
  Put16(out, kVersion);
  Put8(out, static_cast<int>(glyphs.FaceName.size()));
  out += glyphs.FaceName;
  Put8(out, static_cast<int>(glyphs.Faces.size()));
  for (const BakedFace& face : glyphs.Faces) {
    Require(face.PixelSize >= 1 && face.PixelSize <= kMaxPixelSize, "a face's size");
    Require(face.Glyphs.LineSkip >= 1 && face.Glyphs.LineSkip <= kMaxOffset, "a line spacing");
    Require(face.First >= kLowestChar && face.Last <= kHighestChar && face.First <= face.Last,
            "a face's characters");
    // The file stores no glyph count; the reader works it out from the two characters. A face from
    // ' ' to '~' needs 126 - 32 + 1 = 95 glyphs.
    Require(face.Glyphs.Glyphs.size() == static_cast<size_t>(face.Last - face.First + 1),
            "one glyph for each character");
    Put16(out, face.PixelSize);
    Put16(out, face.Glyphs.LineSkip);
    Put8(out, face.First);
    Put8(out, face.Last);
    for (const GlyphPicture& glyph : face.Glyphs.Glyphs) {
      Require(Within(glyph.Left, kMaxOffset) && Within(glyph.Top, kMaxOffset) &&
                  Within(glyph.Advance, kMaxOffset),
              "a glyph lies too far from its pen");
      Require(glyph.Width >= 0 && glyph.Width <= kMaxSide && glyph.Height >= 0 &&
                  glyph.Height <= kMaxSide && (glyph.Width == 0) == (glyph.Height == 0),
              "a glyph's picture is too large");
      // The reader takes Width x Height bytes, so any other length would shift everything after
      // this glyph.
      Require(glyph.Coverage.size() ==
                  static_cast<size_t>(glyph.Width) * static_cast<size_t>(glyph.Height),
              "a glyph's coverage does not fill its picture");
      Put16(out, glyph.Left);
      Put16(out, glyph.Top);
      Put16(out, glyph.Width);
      Put16(out, glyph.Height);
      Put16(out, glyph.Advance);
      out.append(glyph.Coverage.begin(), glyph.Coverage.end());
    }
  }
  // The checksum is computed before Put32 appends anything, so it covers the magic through the
  // last glyph but not itself.
  Put32(out, Checksum(out));
  return out;
}

GlyphFileRead DecodeGlyphFile(std::string_view file) {
  GlyphFileRead read;
  try {
    Check(file.size() <= kMaxGlyphFileBytes, "larger than any glyph file");
    // substr shortens itself for a tiny file, so this comparison simply fails there.
    Check(file.substr(0, kMagic.size()) == kMagic, "not a glyph file");
    // The version first: another version may close the file differently.
    Check(file.size() >= kMagic.size() + 2 + 4, "cut short in the header");
    Cursor head(file.substr(kMagic.size(), 2));
    const int version = head.U16();
    Check(version == kVersion, "version " + std::to_string(version) + "; this game reads version " +
                                   std::to_string(kVersion));
    // The header check above guarantees at least 14 bytes, so this subtraction cannot wrap.
    const std::string_view body = file.substr(0, file.size() - 4);
    Cursor sum(file.substr(body.size()));
    const uint32_t stored = static_cast<uint32_t>(sum.U16()) | static_cast<uint32_t>(sum.U16())
                                                                   << 16;
    Check(stored == Checksum(body), "damaged: its checksum does not match its contents");

    Cursor in(body);
    in.Take(kMagic.size() + 2);
    // A file of exactly 14 bytes leaves nothing after the magic and version.
    Need(in, 1, "the header");
    const auto nameBytes = static_cast<size_t>(in.U8());
    Check(nameBytes <= kMaxNameBytes, "the face's name is too long");
    // The extra byte is the face count, read straight after the name.
    Need(in, nameBytes + 1, "the face's name");
    read.Glyphs.FaceName = std::string(in.Take(nameBytes));
    for (const char c : read.Glyphs.FaceName) {
      // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it
      // is unsigned they fail the upper one.
      Check(c >= kLowestChar && c <= kHighestChar, "the face's name is not printable text");
    }
    const auto faces = static_cast<size_t>(in.U8());
    Check(faces >= 1 && faces <= kMaxFaces,
          "claims " + std::to_string(faces) + " faces; it holds 1 to " + std::to_string(kMaxFaces));
    std::set<int> sizes;
    for (size_t i = 0; i < faces; ++i) read.Glyphs.Faces.push_back(ReadFace(in, sizes));
    Check(in.Left() == 0, std::to_string(in.Left()) + " bytes after the last face");
    // Reached only when every check has passed.
    read.Ok = true;
  } catch (const Refused& refused) {
    read.Error = refused.What;
    // Drops any faces read before the failure, so a refused file never yields part of its glyphs.
    read.Glyphs = {};
  }
  return read;
}
