// The texts of recently written reals, looked up by their 32-bit pattern. A frame's trace writes
// the same few hundred values over and over (parked objects, sizes, texture coordinates, rows of
// enemies), so most reals are a copy of a text formatted once, not a conversion.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "replay/trace_format.h"

class RealTextCache {
 public:
  RealTextCache() {
    // Every slot starts as the text of +0, which is a true entry whatever slot it is in.
    for (Entry& entry : Entries_) {
      entry = Entry{};
      entry.Text[0] = '0';
      entry.Length = 1;
    }
  }

  // trace_format::Real's text; out must have room for trace_format::kMaxNumber characters.
  char* Real(char* out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& entry = Entries_[(bits * 0x9E3779B1u) >> (32 - kSlotBits)];
    if (entry.Bits == bits) {
      std::memcpy(out, entry.Text, sizeof entry.Text);  // a fixed-size copy, then the length
      return out + entry.Length;
    }
    char* end = trace_format::Real(out, value);
    const auto length = static_cast<size_t>(end - out);
    if (length <= sizeof entry.Text) {  // the longest texts (exponents, long fractions) are rare
      std::memcpy(entry.Text, out, length);
      entry.Length = static_cast<uint8_t>(length);
      entry.Bits = bits;
    }
    return end;
  }

 private:
  static constexpr unsigned kSlotBits = 11;  // 2048 slots of 16 bytes: the core's first cache
  struct Entry {
    char Text[11];
    uint8_t Length;
    uint32_t Bits;
  };
  static_assert(sizeof(Entry) == 16);
  std::array<Entry, size_t{1} << kSlotBits> Entries_;
};
