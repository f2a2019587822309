// The enemy type table: one record per kind of enemy, built from its eight values.
#include "core/form1.h"
#include "objects/atlas_cells.h"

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
  // Type n's picture is its own cell of the atlas's enemy row; rows 0, 9 and 10 stay empty.
  EnemyTypes[1] = MakeEnemyType(24, 24, 5, 2, 50, EnemyCell(1).Left(), EnemyCell(1).Top(), 4);
  EnemyTypes[2] = MakeEnemyType(32, 32, 4, 20, 400, EnemyCell(2).Left(), EnemyCell(2).Top(), 1);
  EnemyTypes[3] = MakeEnemyType(32, 32, 3, 30, 600, EnemyCell(3).Left(), EnemyCell(3).Top(), 2);
  EnemyTypes[4] = MakeEnemyType(32, 32, 6, 20, 600, EnemyCell(4).Left(), EnemyCell(4).Top(), 1);
  EnemyTypes[5] = MakeEnemyType(32, 32, 4, 75, 800, EnemyCell(5).Left(), EnemyCell(5).Top(), 3);
  EnemyTypes[6] = MakeEnemyType(32, 32, 3, 200, 500, EnemyCell(6).Left(), EnemyCell(6).Top(), 1);
  EnemyTypes[7] = MakeEnemyType(48, 48, 3, 100, 5000, EnemyCell(7).Left(), EnemyCell(7).Top(), 4);
  EnemyTypes[8] = MakeEnemyType(32, 32, 2, 500, 1000, EnemyCell(8).Left(), EnemyCell(8).Top(), 1);
}
