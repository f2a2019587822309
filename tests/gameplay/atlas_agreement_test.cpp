// The game shows each picture from the very block of the atlas that the painter draws it into.
#include <gtest/gtest.h>

#include <string>

#include "gameplay_fixture.h"
#include "tools/atlas/layout.h"

namespace {

// Compares the texture rectangle of an object's quad with a painted frame, in atlas pixels.
void ExpectShows(const GameObject& obj, const Frame& frame, const std::string& what) {
  const auto& v = obj.Vertices();
  const float size = kAtlasSize;
  EXPECT_EQ(v[0].tu * size, static_cast<float>(frame.Left)) << what;
  EXPECT_EQ(v[0].tv * size, static_cast<float>(frame.Top)) << what;
  EXPECT_EQ(v[2].tu * size, static_cast<float>(frame.Left + frame.Width)) << what;
  EXPECT_EQ(v[2].tv * size, static_cast<float>(frame.Top + frame.Height)) << what;
}

class AtlasAgreement : public GameplayTest {};

TEST_F(AtlasAgreement, StartUpPictures) {
  HeadlessGame title;
  title.form.StartUp();
  ExpectShows(*title.form.Stars[0], StarFrame(), "star");
  ExpectShows(*title.form.PowerUps[0], PowerUpFrame(), "power-up");
  ExpectShows(*title.form.PlayerShots[0], PlayerShotFrame(), "player shot");
  ExpectShows(*title.form.Player, CursorFrame(), "cursor");
  ExpectShows(*title.form.TitleLogo, TitleFrame(), "title");
  ExpectShows(*title.form.StartButton, StartButtonFrame(), "start button");
  ExpectShows(*title.form.QuitButton, QuitButtonFrame(), "quit button");
  ExpectShows(*f.Player, ShipFrame(), "ship");  // once the game has started
}

TEST_F(AtlasAgreement, EveryEnemyTypeItsShotsAndTheBoss) {
  for (int type = 1; type <= kEnemyTypeCount; ++type) {
    f.Wave = type;
    f.SpawnEnemy(1, f.EnemyTypes[static_cast<size_t>(type)]);
    ExpectShows(*f.EnemyObjects[1], EnemyFrame(type), "enemy " + std::to_string(type));
    ExpectShows(*f.Enemies[1].Shots[0], EnemyShotFrame(type), "shot " + std::to_string(type));
  }
  f.Wave = 8;
  f.SpawnEnemy(0, f.EnemyTypes[8]);
  ExpectShows(*f.EnemyObjects[0], BossFrame(), "boss");
}

TEST_F(AtlasAgreement, ExplosionFrames) {
  // Destroyed in the first pass, which leaves cell 4 in place for the next frame; then five
  // frames of each cell down to 0.
  PlaceEnemy(0, 0, 0, 0.5f);
  f.DoEnemyPass();
  ExpectShows(*f.EnemyObjects[0], ExplosionFrame(kExplosionFrameCount - 1), "explosion 4");
  for (int cell = kExplosionFrameCount - 2; cell >= 0; --cell) {
    for (int n = 0; n < 5; ++n) {
      f.DoEnemyPass();
      ExpectShows(*f.EnemyObjects[0], ExplosionFrame(cell), "explosion " + std::to_string(cell));
    }
  }
}

}  // namespace
