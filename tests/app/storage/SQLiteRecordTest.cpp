// Records decoded byte by byte: every serial type, and records whose header or body do not
// add up, which never decode and never read outside the bytes given.
#include "app/storage/SQLiteRecord.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

// Taking ints lets character literals, hex bytes and sums such as `13 + 2 * 3` stand in one list;
// each is narrowed to a byte.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

// Each of the first eight bytes gives its low seven bits, its high bit saying that another
// follows; a ninth gives all eight, 8 * 7 + 8 = 64 bits. So 0x81 0x00 is 1 * 128 + 0 = 0x80.
TEST(SQLiteVarint, ReadsOneToNineBytesAndNothingPastTheEnd) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // No value means the bytes must not decode; `length` is then not compared.
        std::optional<std::uint64_t> value;
        std::size_t length;
    } cases[] = {
        {"one byte", bytesOf({0x7f}), 0x7f, 1},
        {"two bytes", bytesOf({0x81, 0x00}), 0x80, 2},
        {"stops at the first byte without its high bit", bytesOf({0x81, 0x01, 0xff}), 0x81, 2},
        {"nine bytes, the last giving all eight bits",
         bytesOf({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
         std::numeric_limits<std::uint64_t>::max(), 9},
        {"the ninth byte's high bit is a value bit",
         bytesOf({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x05}), 0x80, 9},
        {"cut before its last byte", bytesOf({0x81, 0x81}), std::nullopt, 0},
        {"empty", {}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto varint = readSQLiteVarint(c.bytes, 0);
        ASSERT_EQ(varint.has_value(), c.value.has_value()) << c.name;
        if (!varint)
            continue;
        EXPECT_EQ(varint->value, *c.value) << c.name;
        EXPECT_EQ(varint->length, c.length) << c.name;
    }
    EXPECT_FALSE(readSQLiteVarint(bytesOf({0x01}), 1)) << "an offset at the end";
    // Adding to the largest offset would wrap round to the start, so the bounds check has to hold
    // without such a sum.
    EXPECT_FALSE(readSQLiteVarint(bytesOf({0x01}), std::numeric_limits<std::size_t>::max()));
}

TEST(SQLiteRecord, DecodesEverySerialType) {
    // The header size counts its own byte: 1 + 13 serial types = 14. Odd types from 13 are texts
    // of (type - 13) / 2 bytes and even ones from 12 are blobs of (type - 12) / 2, so 19 is a text
    // of 3 bytes and 16 a blob of 2.
    const auto record = bytesOf({
        // The header's size, then one serial type a value.
        14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13 + 2 * 3, 12 + 2 * 2,
        // The values of types 1 to 7; 0, 8, 9 and the empty blob take no bytes.
        0x80, 0x12, 0x34, 0xff, 0xff, 0xfe, 0x80, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, //
        0x80, 0, 0, 0, 0, 0, 0, 0, 0x3f, 0xf8, 0, 0, 0, 0, 0, 0,                               //
        'h', 0xc3, 0xa9, 0x00, 0xff,                                                           //
    });
    const auto row = decodeSQLiteRecord(record);
    ASSERT_TRUE(row);
    // Integers are big-endian and sign-extended from their stored width: the three bytes ff ff fe
    // give -2, as do the six bytes of type 5.
    EXPECT_EQ(*row, (SQLiteRow{SQLiteValue::null(), SQLiteValue::ofInteger(-128),
                               SQLiteValue::ofInteger(0x1234), SQLiteValue::ofInteger(-2),
                               SQLiteValue::ofInteger(std::numeric_limits<std::int32_t>::min()),
                               SQLiteValue::ofInteger(-2),
                               SQLiteValue::ofInteger(std::numeric_limits<std::int64_t>::min()),
                               SQLiteValue::ofReal(1.5), SQLiteValue::ofInteger(0),
                               SQLiteValue::ofInteger(1), SQLiteValue::ofBlob(""),
                               SQLiteValue::ofText("hé"),
                               SQLiteValue::ofBlob(std::string("\0\xff", 2))}));

    // The last value ends on the record's last byte, so every shorter prefix lacks something and
    // must be refused.
    for (std::size_t size = 0; size < record.size(); ++size)
        EXPECT_FALSE(decodeSQLiteRecord(SQLiteBytes(record).first(size))) << "cut to " << size;
    // A header of one byte holds only its own size. That is a valid empty row, not a failure.
    EXPECT_EQ(decodeSQLiteRecord(bytesOf({1})), SQLiteRow{}) << "a record of no values";
}

// The sizes must match exactly. Type 4 needs four bytes where two are left, while type 1 takes
// only the 5 of `5, 6` and leaves a byte over. The largest serial type asks for a text of 2^63 - 7
// bytes, which must be compared with what remains without overflowing.
TEST(SQLiteRecord, RecordsThatDoNotAddUpDoNotDecode) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no bytes", {}},
        {"a header shorter than its own size", bytesOf({0})},
        {"a header longer than the record", bytesOf({5, 1})},
        {"reserved serial type 10", bytesOf({2, 10})},
        {"reserved serial type 11", bytesOf({2, 11})},
        {"a serial type that runs past the header", bytesOf({2, 0x81, 0x01})},
        {"an integer past the end", bytesOf({2, 4, 0, 0})},
        {"a text past the end", bytesOf({2, 13 + 2 * 5, 'a', 'b'})},
        {"a text the size of the largest serial type",
         bytesOf({10, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})},
        {"bytes after the last value", bytesOf({2, 1, 5, 6})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodeSQLiteRecord(c.bytes)) << c.name;
}

} // namespace
} // namespace norvalle
