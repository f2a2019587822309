// Reals rounded to single precision at the places where the game's arithmetic needs them so,
// whatever the processor and the compiler's flags.
#pragma once

#include <cfloat>

// The value as a float. Where float arithmetic is done in floats (SSE2, NEON and the like) it
// already is one. The x87 unit keeps values in extended precision in its registers, and g++
// rounds them for C++ only when it stores them: there the value goes through memory.
inline float Single(float value) {
#if FLT_EVAL_METHOD == 0
  return value;
#else
  volatile float stored = value;
  return stored;
#endif
}

// a x b rounded to a float on its own, before anything is added to it. Written as a plain
// a * b + c, the compiler may fuse the two into one multiply-add, which rounds once instead of
// twice, and x87 keeps the product wider; either changes the result for some inputs. Through
// a volatile float it holds everywhere: the store rounds the product to single, and the sum
// can only start from the value read back.
inline float SingleProduct(float a, float b) {
  volatile float product = a * b;
  return product;
}
