#pragma once

// A walk of one b-tree of an SQLite file from its root, in key order, that goes on past
// the pages and cells that do not read, and notes the key ranges they held.

#include "app/storage/SQLiteFileImage.hpp"
#include "app/storage/SQLiteRecord.hpp"
#include "app/storage/SQLiteTreePage.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace norvalle {

// A range of a tree's keys, (after, upTo]; an end that is none is open.
struct SQLiteKeyRange {
    std::optional<std::string> after;
    std::optional<std::string> upTo;

    bool holds(const std::string& key) const {
        return (!after || key > *after) && (!upTo || key <= *upTo);
    }
};

// The order a rowid sorts in, as bytes compared one by one.
std::string sqliteRowidKey(std::int64_t rowid);

struct SQLiteTreeWalk {
    // Takes each record that reads, with its rowid (0 in an index b-tree); false when the
    // record is not one the tree can hold, which counts it as a cell that did not decode.
    using Visit = std::function<bool(SQLiteRow&& record, std::int64_t rowid)>;
    // The key a record sorts by in the tree, as bytes that sort as the keys do: for an
    // index b-tree, from its first values, which may be all that reads of a record; none
    // when those do not have the key's shape. A rowid table's key is its rowid.
    using KeyOf = std::function<std::optional<std::string>(const SQLiteRow& prefix)>;
    // Whether a record has the shape of the tree's rows.
    using Fits = std::function<bool(const SQLiteRow& record)>;

    // A child page that did not read, with the keys it was to hold and its depth (the
    // root is at 0).
    struct LostBranch {
        SQLiteKeyRange keys;
        std::size_t depth = 0;
    };

    // Child pointers to a page that is absent, out of range, already reached, not a
    // b-tree page of the tree's kind (the root's included), whose keys lie outside the
    // range its parent gives it, or whose records mostly do not fit the tree's rows.
    std::size_t pagesNotRead = 0;
    std::vector<LostBranch> lostBranches;
    // Cells outside their page, whose overflow chain breaks, whose record does not decode
    // or is refused, or whose key lies out of order; cells past a doubtful cell count
    // that do not read are not among them.
    std::size_t cellsNotDecoded = 0;
    // The keys of those cells where their key still reads.
    std::vector<std::string> keysNotDecoded;
    // Cells that did not read whose pointer lies outside the page's cell content, or past
    // the pointers its content start allows: damage of the page's count or pointers,
    // which may stand for no record at all.
    std::size_t doubtfulCells = 0;
    // The leaf pages that read, and the cells they hold.
    std::size_t leafPagesRead = 0;
    std::size_t leafCellsRead = 0;
    std::size_t mostCellsOnALeaf = 0;
    // The depth of the leaves read; none when no leaf read.
    std::optional<std::size_t> leafDepth;
    // For each depth, the interior pages read there and their children.
    std::vector<std::size_t> interiorPagesAt, childrenAt;

    // The leaf pages a lost branch at `depth` likely held: the children the tree's
    // interior pages have on average at each depth down to the leaves; none when no
    // leaf was read.
    std::optional<double> leavesUnder(std::size_t depth) const;

    // Walks the tree at `root`: of `kind`, or of the root page's kind when none is given.
    // Every page read (b-tree and overflow pages) goes into `reached`, and a page already
    // there is not read again, so cycles end. Without `keyOf`, an index b-tree's keys are
    // not checked; without `fits`, records are not.
    static SQLiteTreeWalk walk(const SQLiteFileImage& image, std::uint32_t root,
                               std::optional<SQLiteTreeKind> kind,
                               std::unordered_set<std::uint32_t>& reached, const Visit& visit,
                               const KeyOf& keyOf = {}, const Fits& fits = {});
};

} // namespace norvalle
