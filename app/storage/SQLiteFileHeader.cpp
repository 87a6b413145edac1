#include "app/storage/SQLiteFileHeader.hpp"

#include <algorithm>
#include <bit>
#include <string_view>

namespace norvalle {
namespace {

// Every database file starts with this text, its terminating zero included.
constexpr std::string_view headerText{"SQLite format 3\0", 16};
// The page size, two bytes; 1 stands for 65536, which two bytes cannot hold.
constexpr std::size_t pageSizeAt = 16;
constexpr std::uint64_t largestPageSizeMark = 1;
// The bytes reserved at the end of each page, one byte.
constexpr std::size_t reservedBytesAt = 20;
// The first freelist trunk page, four bytes.
constexpr std::size_t firstFreelistTrunkAt = 32;
// The number of freelist pages, four bytes.
constexpr std::size_t freelistPagesAt = 36;
// The database's size in pages, valid while the change counter equals the counter the
// size was written with; four bytes each.
constexpr std::size_t databasePagesAt = 28;
constexpr std::size_t changeCounterAt = 24;
constexpr std::size_t validForAt = 92;

} // namespace

std::optional<SQLiteFileHeader> SQLiteFileHeader::read(SQLiteBytes firstPage) {
    if (firstPage.size() < size ||
        !std::equal(headerText.begin(), headerText.end(), firstPage.begin(),
                    [](char expected, std::uint8_t byte) {
                        return static_cast<std::uint8_t>(expected) == byte;
                    }))
        return std::nullopt;
    SQLiteFileHeader header;
    auto pageSize = *readSQLiteBigEndian(firstPage, pageSizeAt, 2);
    if (pageSize == largestPageSizeMark)
        pageSize = 65536;
    if (isPageSize(pageSize))
        header.pageSize = static_cast<std::uint32_t>(pageSize);
    header.reservedBytes = firstPage[reservedBytesAt];
    header.firstFreelistTrunk =
        static_cast<std::uint32_t>(*readSQLiteBigEndian(firstPage, firstFreelistTrunkAt, 4));
    header.freelistPages =
        static_cast<std::uint32_t>(*readSQLiteBigEndian(firstPage, freelistPagesAt, 4));
    const auto pages = *readSQLiteBigEndian(firstPage, databasePagesAt, 4);
    if (pages > 0 && *readSQLiteBigEndian(firstPage, changeCounterAt, 4) ==
                         *readSQLiteBigEndian(firstPage, validForAt, 4))
        header.databasePages = static_cast<std::uint32_t>(pages);
    return header;
}

bool SQLiteFileHeader::isPageSize(std::uint64_t size) {
    return size >= 512 && size <= 65536 && std::has_single_bit(size);
}

} // namespace norvalle
