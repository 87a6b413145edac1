#pragma once

// One b-tree page of an SQLite file: its header and its cells, every offset checked
// against the page.

#include "app/storage/SQLiteBytes.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace norvalle {

// Table b-trees hold rowid tables, keyed by rowid, their rows on leaf pages only; index
// b-trees hold indexes and WITHOUT ROWID tables, keyed by the record itself, with records
// on interior pages too.
enum class SQLiteTreeKind { table, index };

// A cell of a b-tree page; `localPayload` points into the page that gave it.
struct SQLiteCell {
    // The page on the left of this cell's key; 0 on leaf pages.
    std::uint32_t leftChild = 0;
    // The key of a table b-tree cell.
    std::int64_t rowid = 0;
    // False for a table b-tree's interior cells, which hold a key and no record.
    bool hasPayload = false;
    // The whole payload's size, local and overflow bytes together.
    std::uint64_t payloadSize = 0;
    SQLiteBytes localPayload;
    // The first page of the rest of the payload; 0 when it is all local.
    std::uint32_t firstOverflowPage = 0;
};

class SQLiteTreePage {
public:
    // None when `page` is not a b-tree page: an unknown type byte, or a header that runs
    // past the usable bytes. A cell count whose pointers would run past them is cut to
    // the pointers that fit. `headerOffset` is 100 on page 1 (after the file header), else 0.
    static std::optional<SQLiteTreePage> read(std::vector<std::uint8_t> page,
                                              std::size_t headerOffset, std::uint32_t usableSize);

    SQLiteTreeKind kind() const { return kind_; }
    bool isLeaf() const { return leaf_; }
    std::size_t cellCount() const { return cellOffsets_.size(); }
    // Whether cell `index` lies past the pointers that end before the page's cell content
    // starts, or its pointer before that start: a count larger than the content start
    // allows, or a pointer outside the content, is damage of the count, the start or the
    // pointer, and such a cell that does not read may never have been one.
    // A pointer into a freeblock, space the page has freed, is doubtful too.
    bool isDoubtful(std::size_t index) const;
    // The child right of the last cell's key, on interior pages.
    std::uint32_t rightChild() const { return rightChild_; }

    // Where cell `index` starts on the page; 0 when its pointer lies outside the content.
    std::size_t cellOffset(std::size_t index) const { return cellOffsets_.at(index); }
    // The page's bytes, into which cells point.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Cell `index` (below `cellCount()`); none when it lies outside the page's cell content
    // or runs past the usable bytes. Valid while this page lives.
    std::optional<SQLiteCell> cell(std::size_t index) const;

private:
    SQLiteTreePage() = default;
    // How many of `payloadSize` bytes lie on the page, the rest going to overflow pages.
    std::uint64_t localSize(std::uint64_t payloadSize) const;

    std::vector<std::uint8_t> bytes_;
    std::uint32_t usableSize_ = 0;
    SQLiteTreeKind kind_ = SQLiteTreeKind::table;
    bool leaf_ = true;
    std::uint32_t rightChild_ = 0;
    std::vector<std::uint16_t> cellOffsets_;
    std::size_t trustedCells_ = 0;
    std::uint32_t contentStart_ = 0;
    // The page's freeblocks, as [start, end) offsets.
    std::vector<std::pair<std::size_t, std::size_t>> freeblocks_;
};

} // namespace norvalle
