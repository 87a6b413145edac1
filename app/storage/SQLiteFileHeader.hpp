#pragma once

// The fields of an SQLite database file's 100-byte header (the start of page 1) that a
// reader of its pages needs.

#include "app/storage/SQLiteBytes.hpp"

#include <cstdint>
#include <optional>

namespace norvalle {

struct SQLiteFileHeader {
    // The bytes at the start of page 1 that the header takes; the b-tree page starts after.
    static constexpr std::size_t size = 100;
    // SQLite refuses a database whose pages keep fewer bytes than this for content.
    static constexpr std::uint32_t smallestUsableSize = 480;

    // [512, 65536], a power of two; none when the header gives no valid size.
    std::optional<std::uint32_t> pageSize;
    // Bytes at the end of every page that extensions keep for themselves.
    std::uint8_t reservedBytes = 0;
    // The first trunk page of the freelist; 0 when no page is free.
    std::uint32_t firstFreelistTrunk = 0;
    // The pages on the freelist, trunks and leaves together.
    std::uint32_t freelistPages = 0;
    // The file's size in pages as its last writer left it; none where the header says
    // that figure is stale (written by a version that did not keep it).
    std::optional<std::uint32_t> databasePages;

    // None when `firstPage` does not start with SQLite's header text.
    static std::optional<SQLiteFileHeader> read(SQLiteBytes firstPage);

    // Whether `size` is a size SQLite gives pages: a power of two in [512, 65536].
    static bool isPageSize(std::uint64_t size);
};

} // namespace norvalle
