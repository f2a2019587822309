// Fuzzes the BMP header check: it never reads outside the file, and whatever it lets through is
// a picture of at most 4096 x 4096 pixels whose uncompressed rows all lie inside the file, so
// the decoder behind it allocates no more than the file can fill.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/files/bmp_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const BmpHeader header =
      CheckBmpHeader(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!header.Ok) {
    if (header.Error.empty()) __builtin_trap();
    return 0;
  }
  const int64_t rows = header.Height < 0 ? -int64_t{header.Height} : header.Height;
  if (header.Width < 1 || header.Width > kMaxBmpSide || rows < 1 || rows > kMaxBmpSide) {
    __builtin_trap();
  }
  if (header.PixelOffset > size) __builtin_trap();
  if (!header.RunLength()) {
    const uint64_t rowBytes = (static_cast<uint64_t>(header.Width) * header.BitCount + 31) / 32 * 4;
    if (rowBytes * static_cast<uint64_t>(rows) > size - header.PixelOffset) __builtin_trap();
  }
  return 0;
}
