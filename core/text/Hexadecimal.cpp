/*
 * Turns bytes into hexadecimal text by looking up each half of a byte in a digit table; the string
 * overload casts its bytes and forwards.
 */
#include "core/text/Hexadecimal.hpp"

namespace norvalle::text {

std::string lowercaseHex(std::span<const unsigned char> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::string lowercaseHex(std::string_view bytes) {
    return lowercaseHex(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

} // namespace norvalle::text
