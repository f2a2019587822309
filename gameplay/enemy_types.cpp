// The enemy type table: one record per kind of enemy, built from its eight values.
#include "core/form1.h"

// The form's own ShotPower and WeaponLevel are the player's, so those two values take other
// names here.
EnemyType Form1::MakeEnemyType(float Width, float Height, float Speed, float Damage, float HP,
                               float TexX, float TexY, int32_t Volley) {
  // The values arrive as size, speed, damage, hit points, picture and volley; the record keeps
  // them in its own field order.
  EnemyType T;
  T.HP = HP;
  T.Speed = Speed;
  T.ShotPower = Damage;
  T.TexX = TexX;
  T.TexY = TexY;
  T.Width = Width;
  T.Height = Height;
  T.WeaponLevel = Volley;
  return T;
}

void Form1::FillEnemyTypes() {
  // Type n's picture is column n - 1 of the atlas's third row; rows 0, 9 and 10 stay empty.
  EnemyTypes[1] = MakeEnemyType(24, 24, 5, 2, 50, 0, 0.25f, 4);
  EnemyTypes[2] = MakeEnemyType(32, 32, 4, 20, 400, 0.125f, 0.25f, 1);
  EnemyTypes[3] = MakeEnemyType(32, 32, 3, 30, 600, 0.25f, 0.25f, 2);
  EnemyTypes[4] = MakeEnemyType(32, 32, 6, 20, 600, 0.375f, 0.25f, 1);
  EnemyTypes[5] = MakeEnemyType(32, 32, 4, 75, 800, 0.5f, 0.25f, 3);
  EnemyTypes[6] = MakeEnemyType(32, 32, 3, 200, 500, 0.625f, 0.25f, 1);
  EnemyTypes[7] = MakeEnemyType(48, 48, 3, 100, 5000, 0.75f, 0.25f, 4);
  EnemyTypes[8] = MakeEnemyType(32, 32, 2, 500, 1000, 0.875f, 0.25f, 1);
}
