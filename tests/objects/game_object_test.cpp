// The sprite's quad: what Intialize builds, what the setters leave alone.
#include "objects/game_object.h"

#include <gtest/gtest.h>

namespace {

TEST(GameObject, NewObjectIsAllZeroAndDrawsNothing) {
  GameObject obj;
  obj.Z(5);
  for (const Vertex& v : obj.Vertices()) {
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.z, 0);  // Z reaches the vertices only through Intialize
    EXPECT_EQ(v.color, 0u);
  }
}

TEST(GameObject, IntializeBuildsTheQuadClockwiseFromUpperLeft) {
  GameObject obj;
  // Depth and angle are set first: Intialize copies the depth into the vertices and must leave
  // both fields as they were.
  obj.Z(3);
  obj.Angle(7);
  // The third and fourth arguments are half extents: 128 and 32 give corners from -128 to 128 and
  // from -32 to 32. The position -250 stays out of the vertices, which are relative to the
  // object's own origin.
  obj.Intialize(-250, 0, 128, 32, 0, 0.5f, 0.5f, 0.625f, 0);
  const float expected[4][4] = {
      {-128, -32, 0, 0.5f}, {128, -32, 0.5f, 0.5f}, {128, 32, 0.5f, 0.625f}, {-128, 32, 0, 0.625f}};
  for (size_t i = 0; i < 4; ++i) {
    const Vertex& v = obj.Vertices()[i];
    EXPECT_EQ(v.x, expected[i][0]) << i;
    EXPECT_EQ(v.y, expected[i][1]) << i;
    EXPECT_EQ(v.tu, expected[i][2]) << i;
    EXPECT_EQ(v.tv, expected[i][3]) << i;
    EXPECT_EQ(v.z, 3);
    EXPECT_EQ(v.color, 0x00FFFFFFu);
    EXPECT_EQ(v.specular, 0u);
  }
  EXPECT_EQ(obj.X(), -250);
  EXPECT_EQ(obj.Z(), 3);
  EXPECT_EQ(obj.Angle(), 7);
}

TEST(GameObject, SettersChangeFieldsButNotTheDrawnQuad) {
  GameObject obj;
  obj.Intialize(0, 0, 4, 12, 0, 0.125f, 0.125f, 0.25f, 0);
  obj.Width(50);
  obj.Height(60);
  obj.Z(9);
  EXPECT_EQ(obj.Width(), 50);
  // Corner 2 is the lower right, so it still holds the half extents 4 and 12, and the depth from
  // before Z(9).
  EXPECT_EQ(obj.Vertices()[2].x, 4);
  EXPECT_EQ(obj.Vertices()[2].y, 12);
  EXPECT_EQ(obj.Vertices()[2].z, 0);
  obj.SetTextureCoords(0.875f, 0.875f, 1, 1);
  EXPECT_EQ(obj.Vertices()[2].x, 4);  // only texture coordinates change
  EXPECT_EQ(obj.Vertices()[2].tu, 1);
  // Corner 0 takes its tv from the second argument; it was 0.125 before.
  EXPECT_EQ(obj.Vertices()[0].tv, 0.875f);
}

}  // namespace
