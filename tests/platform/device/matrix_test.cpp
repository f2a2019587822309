// The matrix functions and the fixed camera: where a world point lands in the 800 x 600 picture.
#include "platform/device/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Projected {
  float X, Y, Depth, W;
};

// A point through view x projection of the game's camera, divided by w and put on the viewport.
Projected Project(float x, float y, float z) {
  const Matrix view = MatrixLookAtLH({0, 0, 1000}, {0, 0, 0}, {0, -1, 0});
  const Matrix projection =
      MatrixPerspectiveFovLH(static_cast<float>(3.14 / 4), 1.0f, 0.01f, 1000.0f);
  const Matrix m = MatrixMultiply(view, projection);
  const float p[4] = {x, y, z, 1};
  float c[4] = {};
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) c[j] += p[i] * m.m[i][j];
  }
  return {(c[0] / c[3] + 1) * 400, (1 - c[1] / c[3]) * 300, c[2] / c[3], c[3]};
}

constexpr double kHalfView = 413.98;  // world units from the centre to the edge at depth 0

TEST(Matrix, MultiplyTakesTheLeftMatrixFirst) {
  Matrix a = MatrixIdentity();
  a.m[0][0] = 2;  // scale x by 2, then translate
  const Matrix r = MatrixMultiply(a, MatrixTranslation(3, 4, 5));
  EXPECT_EQ(r.m[0][0], 2);
  EXPECT_EQ(r.m[3][0], 3);
  EXPECT_EQ(r.m[3][1], 4);
  EXPECT_EQ(r.m[3][2], 5);
  const Matrix s = MatrixMultiply(MatrixTranslation(3, 4, 5), a);
  EXPECT_EQ(s.m[3][0], 6);  // translate, then scale x by 2

  Matrix g;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) g.m[i][j] = static_cast<float>(i * 4 + j + 1);
  }
  const Matrix gg = MatrixMultiply(g, g);
  EXPECT_EQ(gg.m[0][0], 90);   // 1*1 + 2*5 + 3*9 + 4*13
  EXPECT_EQ(gg.m[1][2], 254);  // 5*3 + 6*7 + 7*11 + 8*15
  const Matrix same = MatrixMultiply(MatrixIdentity(), g);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(same.m[i][j], g.m[i][j]);
  }
}

TEST(Matrix, CameraMapsDepthZeroOntoTheStretchedSquare) {
  const float points[][2] = {{0, 0},      {413.98f, -413.98f}, {-413.98f, 413.98f},
                             {-200, 150}, {100, 300},          {-400, -5}};
  for (const auto& p : points) {
    const Projected s = Project(p[0], p[1], 0);
    EXPECT_NEAR(s.X, 400 + p[0] * 400 / kHalfView, 2e-3) << p[0] << ", " << p[1];
    EXPECT_NEAR(s.Y, 300 + p[1] * 300 / kHalfView, 2e-3) << p[0] << ", " << p[1];
  }
}

TEST(Matrix, DepthScalesAboutTheCentreAndStaysDrawable) {
  for (const float z : {-1.0f, 0.0f, 3.0f, 5.0f}) {
    const Projected s = Project(200, -100, z);
    const double scale = 1000.0 / (1000.0 - z);
    EXPECT_NEAR(s.X, 400 + 200 * 400 / kHalfView * scale, 2e-3) << z;
    EXPECT_NEAR(s.Y, 300 - 100 * 300 / kHalfView * scale, 2e-3) << z;
    EXPECT_FLOAT_EQ(s.W, 1000 - z) << z;
    // Depth 0 sits on the far plane and -1 just beyond; both come out at 1 in single precision.
    EXPECT_NEAR(s.Depth, 1.0f, 1e-7f) << z;
  }
}

}  // namespace
