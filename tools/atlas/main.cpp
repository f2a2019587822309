// Writes the atlas (stub until drawn: all transparent green).
#include <cstdio>
#include <cstdint>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int w = 512, h = 512;
  std::vector<uint8_t> file(54 + w * h * 3);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, uint32_t(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  file[26] = 1;
  file[28] = 24;
  for (size_t i = 54; i < file.size(); i += 3) file[i + 1] = 255;
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  std::fwrite(file.data(), 1, file.size(), f);
  return std::fclose(f) == 0 ? 0 : 1;
}
