/*
 * Encodes three bytes at a time into four symbols, and decodes by collecting six bits per symbol.
 * Both directions rest on one alphabet, which the decoder uses through a reverse table computed at
 * compile time.
 */
#include "core/cloud/Base64.hpp"

#include <array>
#include <cstdint>

namespace norvalle {

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet: A gives 0, / gives 63, and any byte outside it gives -1. The = sign is
// outside it too, so padding in the middle of a text is refused.
constexpr std::array<int8_t, 256> symbolValues() {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (size_t i = 0; i < alphabet.size(); ++i) {
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    }
    return values;
}

constexpr auto values = symbolValues();

} // namespace

std::string base64Encoded(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 symbols.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the uint8_t casts a byte above 0x7F could be negative as a char and spill ones
        // into the higher bits.
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 |
                           static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += alphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // Zero bits stand in for the missing bytes: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (rest > 0) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) {
            n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        }
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += rest == 2 ? alphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decoded(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    // Takes off at most two signs; a third stays in the text and fails the table lookup.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        const int8_t value = values[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            return std::nullopt;
        }
        bits = bits << 6 | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Older bits are never cleared from bits, so the mask is what picks out the newest
            // whole byte.
            out += static_cast<char>(bits >> count & 0xFF);
        }
    }
    // Leftover bits must be zero, as an encoder writes them.
    if ((bits & ((1u << count) - 1)) != 0) {
        // "TQ==" leaves four zero bits and passes, while "TR==" leaves 0001 and is refused.
        return std::nullopt;
    }
    return out;
}

} // namespace norvalle
