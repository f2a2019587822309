// Matrix functions (stub until written).
#include "platform/matrix.h"

// Writes just the diagonal, so the identity relies on a default-made Matrix holding zeros
// elsewhere; the translation, look-at and projection functions return this same matrix.
Matrix MatrixIdentity() {
  Matrix r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}
Matrix MatrixMultiply(const Matrix& a, const Matrix&) { return a; }
Matrix MatrixTranslation(float, float, float) { return MatrixIdentity(); }
Matrix MatrixLookAtLH(const Vector3&, const Vector3&, const Vector3&) { return MatrixIdentity(); }
Matrix MatrixPerspectiveFovLH(float, float, float, float) { return MatrixIdentity(); }
