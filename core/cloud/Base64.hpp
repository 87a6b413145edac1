#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvalle {

// Standard base64 (RFC 4648 alphabet, padded, no line breaks).
std::string base64Encoded(std::string_view bytes);

// Strict reading: only the standard alphabet, padding only at the end and only as
// much as the length needs, a length that is a multiple of four, and no bits left
// over in the last symbol. Anything else gives nothing.
std::optional<std::string> base64Decoded(std::string_view text);

} // namespace norvalle
