#pragma once

// The two ways an SQLite file writes integers: fixed-width big-endian fields and
// variable-length integers ("varints"). Every read is checked against the bytes given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace norvalle {

using SQLiteBytes = std::span<const std::uint8_t>;

// The unsigned big-endian integer of `width` bytes (1 to 8) at `offset`; none when they
// do not all lie within `bytes`.
inline std::optional<std::uint64_t> readSQLiteBigEndian(SQLiteBytes bytes, std::size_t offset,
                                                        std::size_t width) {
    if (offset > bytes.size() || width > bytes.size() - offset)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = value << 8 | bytes[offset + i];
    return value;
}

struct SQLiteVarint {
    std::uint64_t value = 0;
    std::size_t length = 0; // [1, 9] bytes
};

// The varint at `offset`: up to eight bytes of seven bits each, most significant first,
// the high bit set on every byte but the last; a ninth byte gives all eight of its bits.
// None when it runs past the end of `bytes`.
inline std::optional<SQLiteVarint> readSQLiteVarint(SQLiteBytes bytes, std::size_t offset) {
    // The ninth byte of a varint gives all its bits.
    constexpr std::size_t longest = 9;
    std::uint64_t value = 0;
    for (std::size_t length = 1; length <= longest; ++length) {
        if (offset >= bytes.size())
            return std::nullopt;
        const std::uint8_t byte = bytes[offset++];
        if (length == longest)
            return SQLiteVarint{value << 8 | byte, length};
        value = value << 7 | (byte & 0x7f);
        if ((byte & 0x80) == 0)
            return SQLiteVarint{value, length};
    }
    return std::nullopt; // not reached: the ninth byte returns
}

} // namespace norvalle
