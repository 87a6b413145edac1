/*
 * Checks and writes single UTF-8 sequences. The check settles the length and the range of the
 * second byte from the lead byte, then tests the remaining bytes; the writer picks the length from
 * the size of the scalar.
 */
#include "core/json/Utf8Sequence.hpp"

namespace norvalle {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Needs p < end, since the lead byte is read before any bounds check. An ASCII lead gives 0, not
// 1. E0 80 80 gives 0 as well: after E0 the second byte must be at least A0.
std::size_t utf8SequenceLength(const char* p, const char* end) {
    const auto lead = static_cast<unsigned char>(p[0]);
    std::size_t length = 0;
    // The allowed range of the second byte narrows for E0, ED, F0 and F4 so that
    // overlong forms, surrogates and scalars above U+10FFFF are refused.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Has to come before p[1] is read, which may lie past the end.
    if (static_cast<std::size_t>(end - p) < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(p[1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(p[i]))) {
            return 0;
        }
    }
    return length;
}

// The scalar is not checked, so surrogates and values above U+10FFFF are the caller's to keep out.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(char32_t scalar, std::string& out) {
    if (scalar < 0x80) {
        out.push_back(static_cast<char>(scalar));
    } else if (scalar < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (scalar >> 6)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else if (scalar < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (scalar >> 12)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (scalar >> 18)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    }
}

} // namespace norvalle
