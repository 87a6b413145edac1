#pragma once

// The first bytes of a text packed into two integers, so that sorting many texts
// compares integers and reads the texts themselves only where their heads tie.

#include <compare>
#include <cstdint>
#include <string_view>

namespace norvalle {

// A text's first 15 bytes, zero-padded, followed by its length (16 for any text
// longer than 15 bytes), read as one big-endian number. Two heads that differ
// order their texts as the texts' bytes do (unsigned, shorter first on a common
// prefix). Equal heads mean equal texts unless isLong(): texts longer than 15
// bytes whose first 15 bytes agree are told apart only by the texts.
class TextHead {
public:
    static constexpr std::size_t headBytes = 15;

    explicit TextHead(std::string_view text);

    bool isLong() const { return (low_ & 0xff) > headBytes; }

    bool operator==(const TextHead&) const = default;
    std::strong_ordering operator<=>(const TextHead&) const = default;

private:
    // Bytes 0 to 7, then bytes 8 to 14 and the length, most significant first.
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

} // namespace norvalle
