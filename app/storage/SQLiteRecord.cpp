#include "app/storage/SQLiteRecord.hpp"

#include <bit>
#include <limits>
#include <utility>

namespace norvalle {
namespace {

// Serial types 0 to 9 have a fixed size; 10 and 11 are reserved; from 12 on, even types
// are blobs and odd ones texts of (type - 12) / 2 or (type - 13) / 2 bytes.
constexpr std::uint64_t firstVariableType = 12;
constexpr std::uint64_t firstReservedType = 10;
// Types 8 and 9 are the integers 0 and 1, with no bytes in the body.
constexpr std::uint64_t zeroType = 8;
constexpr std::uint64_t oneType = 9;
// Type 7 is a big-endian IEEE 754 double.
constexpr std::uint64_t realType = 7;

// The body bytes of a value of fixed-size `type` ([0, 9]).
constexpr std::size_t fixedSize(std::uint64_t type) {
    constexpr std::size_t sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    return sizes[type];
}

std::int64_t signExtended(std::uint64_t value, std::size_t width) {
    const unsigned unused = 64 - 8 * static_cast<unsigned>(width); // [0, 56]
    return static_cast<std::int64_t>(value << unused) >> unused;
}

// The value of serial type `type` at the start of `body`, and the bytes it takes; none
// when the type is reserved or the value runs past `body`.
std::optional<std::pair<SQLiteValue, std::size_t>> readValue(std::uint64_t type, SQLiteBytes body) {
    if (type >= firstVariableType) {
        const std::uint64_t size = (type - firstVariableType) / 2;
        if (size > body.size())
            return std::nullopt;
        std::string bytes(reinterpret_cast<const char*>(body.data()), size);
        auto value = type % 2 == 0 ? SQLiteValue::ofBlob(std::move(bytes))
                                   : SQLiteValue::ofText(std::move(bytes));
        return std::pair{std::move(value), static_cast<std::size_t>(size)};
    }
    if (type >= firstReservedType)
        return std::nullopt;
    if (type == zeroType || type == oneType)
        return std::pair{SQLiteValue::ofInteger(type == oneType ? 1 : 0), std::size_t{0}};
    const std::size_t size = fixedSize(type);
    if (size == 0)
        return std::pair{SQLiteValue::null(), std::size_t{0}};
    const auto raw = readSQLiteBigEndian(body, 0, size);
    if (!raw)
        return std::nullopt;
    if (type == realType)
        return std::pair{SQLiteValue::ofReal(std::bit_cast<double>(*raw)), size};
    return std::pair{SQLiteValue::ofInteger(signExtended(*raw, size)), size};
}

} // namespace

namespace {

// The values of the record `payload` holds, up to `count` of them, and the bytes of its body
// left after them; none when the header or a value does not decode.
std::optional<std::pair<SQLiteRow, SQLiteBytes>> decodeValues(SQLiteBytes payload,
                                                              std::size_t count) {
    const auto headerSize = readSQLiteVarint(payload, 0);
    if (!headerSize || headerSize->value < headerSize->length || headerSize->value > payload.size())
        return std::nullopt;
    const SQLiteBytes header = payload.first(static_cast<std::size_t>(headerSize->value));
    SQLiteBytes body = payload.subspan(header.size());
    SQLiteRow row;
    for (std::size_t at = headerSize->length; at < header.size() && row.size() < count;) {
        const auto type = readSQLiteVarint(header, at);
        if (!type)
            return std::nullopt;
        at += type->length;
        auto value = readValue(type->value, body);
        if (!value)
            return std::nullopt;
        row.push_back(std::move(value->first));
        body = body.subspan(value->second);
    }
    return std::pair(std::move(row), body);
}

} // namespace

std::optional<SQLiteRow> decodeSQLiteRecordStart(SQLiteBytes start, std::size_t count) {
    auto decoded = decodeValues(start, count);
    if (!decoded || decoded->first.size() < count)
        return std::nullopt;
    return std::move(decoded->first);
}

std::optional<SQLiteRow> decodeSQLiteRecord(SQLiteBytes payload) {
    auto decoded = decodeValues(payload, std::numeric_limits<std::size_t>::max());
    if (!decoded || !decoded->second.empty())
        return std::nullopt;
    return std::move(decoded->first);
}

} // namespace norvalle
