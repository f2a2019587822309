// A name's secret token: 128 random bits from OpenSSL's generator, written as 32 hexadecimal
// digits. The store keeps only its SHA-256 (libcrypto), which is enough for a secret of that
// much randomness: nobody can guess a token from its hash, and no slow hash is needed.
#pragma once

#include <string>
#include <string_view>

std::string NewToken();
std::string HashToken(std::string_view token);
