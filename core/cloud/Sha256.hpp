#pragma once

#include <array>
#include <string>
#include <string_view>

namespace norvalle {

using Sha256Digest = std::array<unsigned char, 32>;

Sha256Digest sha256(std::string_view bytes);

// The digest as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

} // namespace norvalle
