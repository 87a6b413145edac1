#pragma once

// A walk of one b-tree of an SQLite file from its root, in key order, that goes on past
// the pages and cells that do not read.

#include "app/storage/SQLiteFileImage.hpp"
#include "app/storage/SQLiteRecord.hpp"
#include "app/storage/SQLiteTreePage.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>

namespace norvalle {

struct SQLiteTreeWalk {
    // Takes each record that reads, with its rowid (0 in an index b-tree); false when the
    // record is not one the tree can hold, which counts it as a cell that did not decode.
    using Visit = std::function<bool(SQLiteRow&& record, std::int64_t rowid)>;

    // Child pointers to a page that is absent, out of range, already reached, or not a
    // b-tree page of the tree's kind (the root's included).
    std::size_t pagesNotRead = 0;
    // Cells outside their page, whose overflow chain breaks, or whose record does not
    // decode or is refused.
    std::size_t cellsNotDecoded = 0;
    // The leaf pages that read, and the cells they hold.
    std::size_t leafPagesRead = 0;
    std::size_t leafCellsRead = 0;

    // Walks the tree at `root`: of `kind`, or of the root page's kind when none is given.
    // Every page read (b-tree and overflow pages) goes into `reached`, and a page already
    // there is not read again, so cycles end.
    static SQLiteTreeWalk walk(const SQLiteFileImage& image, std::uint32_t root,
                               std::optional<SQLiteTreeKind> kind,
                               std::unordered_set<std::uint32_t>& reached, const Visit& visit);
};

} // namespace norvalle
