// Tokens from RAND_bytes, hashed with the verifier's SHA-256.
#include "board/tokens.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "verify/recording_hash.h"

std::string NewToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a token");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char b : bytes) {
    // High half first: byte 0x3f becomes "3f".
    token += kDigits[b >> 4];
    token += kDigits[b & 15];
  }
  return token;
}

std::string HashToken(std::string_view token) {
  // Hashes the digits as text, not the 16 bytes behind them, so the same token in upper case gives
  // another hash.
  return Sha256Hex(token);
}
