// The trace writer's records, exactly as the trace format has them, and its buffering.
#include "replay/trace_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "objects/game_object.h"

namespace {
// A writer into a temporary file whose text a test reads back.
struct CapturedTrace {
  CapturedTrace() : file(std::tmpfile()), out(LineFile::Borrow(fileno(file))) {}
  ~CapturedTrace() { std::fclose(file); }
  std::string Text() {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    return text;
  }
  std::FILE* file;
  LineFile out;
};

TEST(TraceWriter, EveryRecord) {
  CapturedTrace captured;
  {
    TraceWriter writer(captured.out);
    GameObject parked;
    parked.Intialize(-10000, -100000, 0, 0, 0, 0, 0, 0, 0);
    GameObject ship;
    ship.Z(5);
    ship.Intialize(0.5f, -3, 32, 32, 0, 0, 0.125f, 0.125f, 0);
    writer.Rnd(0.5f);
    writer.Frame(1, false);
    writer.Object(parked);
    writer.Object(ship);
    writer.Bar(-400, 0, 100, 100, 400, 50, 0x00777799);
    writer.Text(true, 300, 300, 0xAAFFFF11, "Wave 1 is coming!");
    writer.Text(false, 200.5f, 200, 0xAAFFFF11, "Skill Up: Level 1!\r+10 Max Hp");
    writer.Keyboard(false);
    writer.Frame(2, true);
    writer.Keyboard(true);
    writer.End("ended");
  }
  EXPECT_EQ(captured.Text(),
            "R 0.5\n"
            "F 1 T\n"
            "O -10000 -100000 0 -0 -0 0 0 0 0 0 0 0\n"
            "O 0.5 -3 5 -32 -32 32 32 0 0 0.125 0.125 0\n"
            "B -400 0 100 100 400 50 00777799\n"
            "L 300 300 AAFFFF11 Wave 1 is coming!\n"
            "S 200.5 200 AAFFFF11 Skill Up: Level 1!\\r+10 Max Hp\n"
            "K 0\n"
            "F 2 G\n"
            "K 1\n"
            "END ended\n");
}

// An object record repeated from the one before, and ones that differ from it only in the sign
// of a zero or in the sheet.
TEST(TraceWriter, RepeatedObjectsAndTheirNearTwins) {
  CapturedTrace captured;
  {
    TraceWriter writer(captured.out);
    GameObject parked;
    parked.Intialize(-1000, 845, 8, 24, 0, 0.375f, 0.125f, 0.5f, 0);
    GameObject signed0;
    signed0.Intialize(-1000, 845, 8, 24, -0.0f, 0.375f, 0.125f, 0.5f, 0);
    GameObject sheet1;
    sheet1.Intialize(-1000, 845, 8, 24, 0, 0.375f, 0.125f, 0.5f, 1);
    GameObject zeros;
    zeros.Intialize(0, 0, 0, 0, 0, 0, 0, 0, 0);
    writer.Object(zeros);
    writer.Object(parked);
    writer.Object(parked);
    writer.Object(signed0);
    writer.Object(parked);
    writer.Object(sheet1);
    writer.Object(sheet1);
  }
  const std::string parked = "O -1000 845 0 -8 -24 8 24 0 0.375 0.125 0.5 0\n";
  const std::string signed0 = "O -1000 845 0 -8 -24 8 24 -0 0.375 0.125 0.5 0\n";
  const std::string sheet1 = "O -1000 845 0 -8 -24 8 24 0 0.375 0.125 0.5 1\n";
  EXPECT_EQ(captured.Text(),
            "O 0 0 0 -0 -0 0 0 0 0 0 0 0\n" + parked + parked + signed0 + parked + sheet1 + sheet1);
}

// A small buffer is written out many times, and a text longer than the whole buffer still
// comes out whole and in order.
TEST(TraceWriter, OutputDoesNotDependOnTheBufferSize) {
  const std::string longText(5000, '\\');
  const auto write = [&](size_t bufferBytes) {
    CapturedTrace captured;
    {
      TraceWriter writer(captured.out, bufferBytes);
      for (int32_t frame = 1; frame <= 500; ++frame) {
        writer.Frame(frame, frame > 250);
        writer.Rnd(static_cast<float>(frame) / 1024.0f);
        if (frame == 300) writer.Text(false, 5, 5, 0xAAAAAAFF, longText);
        writer.Keyboard(frame % 2 == 0);
      }
      writer.End("input");
    }
    return captured.Text();
  };
  const std::string big = write(size_t{1} << 20);
  EXPECT_EQ(write(1), big);
  EXPECT_EQ(write(1000), big);
  EXPECT_NE(big.find("S 5 5 AAAAAAFF " + std::string(10000, '\\') + "\nK 1\n"), std::string::npos);
}
}  // namespace
