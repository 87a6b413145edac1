#pragma once

// The values of an SQLite record: the payload of a table row or an index entry, a
// header of serial types followed by the values they describe.

#include "app/storage/SQLiteBytes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// One value of a record, as SQLite stores it.
struct SQLiteValue {
    enum class Kind { null, integer, real, text, blob };

    Kind kind = Kind::null;
    std::int64_t integer = 0; // when `kind` is integer
    double real = 0;          // when `kind` is real
    std::string bytes;        // text (in the file's text encoding) or blob

    static SQLiteValue null() { return {}; }
    static SQLiteValue ofInteger(std::int64_t value) { return {Kind::integer, value, 0, {}}; }
    static SQLiteValue ofReal(double value) { return {Kind::real, 0, value, {}}; }
    static SQLiteValue ofText(std::string text) { return {Kind::text, 0, 0, std::move(text)}; }
    static SQLiteValue ofBlob(std::string blob) { return {Kind::blob, 0, 0, std::move(blob)}; }

    bool operator==(const SQLiteValue&) const = default;
};

using SQLiteRow = std::vector<SQLiteValue>;

// The values of the record `payload` holds, in column order (a WITHOUT ROWID table's
// record holds its primary key's columns first; a rowid table's INTEGER PRIMARY KEY column
// reads as null, its value being the rowid). None when the payload does not decode: a
// header or a value that runs past the payload, a reserved serial type, or bytes left
// after the last value.
std::optional<SQLiteRow> decodeSQLiteRecord(SQLiteBytes payload);

// The first `count` values of the record that `start`, the start of a payload, opens:
// what still reads of a record whose end is lost. None when they do not all read.
std::optional<SQLiteRow> decodeSQLiteRecordStart(SQLiteBytes start, std::size_t count);

} // namespace norvalle
