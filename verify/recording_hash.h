// The hash that names a recording: SHA-256 of its bytes exactly as sent, through libcrypto.
#pragma once

#include <string>
#include <string_view>

// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
