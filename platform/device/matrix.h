// 4 x 4 matrices for the fixed camera and the world translations, with row vectors
// (a point is transformed as p * M) and left-handed coordinates.
#pragma once

struct Vector3 {
  float x = 0, y = 0, z = 0;
};

struct Matrix {
  float m[4][4] = {};
};

Matrix MatrixIdentity();
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);  // a then b
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
