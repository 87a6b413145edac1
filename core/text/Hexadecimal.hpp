#pragma once

#include <span>
#include <string>
#include <string_view>

// Bytes written as hexadecimal text, as digests and identifiers show them.
namespace norvalle::text {

// Two lower-case hexadecimal digits a byte, the high half first: {0x0A, 0xFF}
// gives "0aff"; no bytes give "".
std::string lowercaseHex(std::span<const unsigned char> bytes);
// The same for the bytes of a string (any bytes, not read as UTF-8).
std::string lowercaseHex(std::string_view bytes);

} // namespace norvalle::text
