/*
 * Packs the start of a text and its capped length into two integers that compare as the bytes do.
 */
#include "core/text/TextHead.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace norvalle {

namespace {

std::uint64_t bigEndianWord(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

} // namespace

TextHead::TextHead(std::string_view text) {
    unsigned char bytes[headBytes + 1] = {};
    if (!text.empty()) {
        std::memcpy(bytes, text.data(), std::min(text.size(), headBytes));
    }
    // The length separates texts that zero padding makes alike: "a" ends in 1, "a" with a zero
    // byte in 2.
    bytes[headBytes] = static_cast<unsigned char>(std::min(text.size(), headBytes + 1));
    high_ = bigEndianWord(bytes);
    low_ = bigEndianWord(bytes + 8);
}

} // namespace norvalle
