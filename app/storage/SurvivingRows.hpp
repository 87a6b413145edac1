#pragma once

// The rows of one table of a damaged SQLite file that still read, taken straight from
// its pages, so that a page that does not read costs only the rows it held.

#include "app/storage/SQLiteFileImage.hpp"
#include "app/storage/SQLiteRecord.hpp"
#include "app/storage/SQLiteTreePage.hpp"
#include "app/storage/SQLiteTreeWalk.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace norvalle {

struct SurvivingRows {
    // The table to read.
    struct Table {
        // As in the schema (compared without regard to ASCII case).
        std::string name;
        // `index` for a WITHOUT ROWID table, `table` for a rowid table.
        SQLiteTreeKind kind = SQLiteTreeKind::table;
        // Whether a record has the shape of the table's rows (the number of columns, the
        // kind of each value). Only rows that pass are given; on a page outside the tree,
        // every cell must give one, or the page gives nothing.
        std::function<bool(const SQLiteRow&)> hasShape;
        // For a WITHOUT ROWID table, the key of a record from its first values, as bytes
        // that sort as the keys do (SQLiteTreeWalk::KeyOf); a rowid table's is its rowid.
        SQLiteTreeWalk::KeyOf keyOf;
    };

    struct Row {
        SQLiteRow values;
        // The rowid of a rowid table's row (its INTEGER PRIMARY KEY column, which reads as
        // null in `values`); 0 for a WITHOUT ROWID table.
        std::int64_t rowid = 0;
        // Found on a page that no b-tree of the schema reaches, rather than by walking the
        // table's tree; such a row is given only where its key lies in a range of the
        // tree that did not read.
        bool outsideTheTree = false;
        // The page a row outside the tree was found on; 0 for the tree's rows.
        std::uint32_t page = 0;
    };

    enum class Root {
        found,            // the table was walked from its root, then pages nobody reached
        foundByContent,   // the schema's root led to no tree of the table's rows: the tree
                          // was walked from the page whose tree gives the most, then pages
                          // nobody reached, the whole range of keys taken as lost
        schemaDidNotRead, // page 1 or the schema's entry for the table did not read, and no
                          // tree of its rows was found: only pages nobody reached were
                          // read, the whole range of keys lost
    };

    Root root = Root::schemaDidNotRead;
    // In key order for the tree's rows, then the rows found outside it by page number.
    std::vector<Row> rows;
    // The walk of the table's tree: its pages and cells that did not read, the keys of
    // the cells that did not, the ranges of keys lost with their pages.
    SQLiteTreeWalk walk;
    // Pages of the table's tree that did not read (absent, out of range, met twice, not
    // a b-tree page of the table's kind, or out of place); the rows under them are looked
    // for outside the tree.
    std::size_t pagesNotRead = 0;
    // Cells of the table that did not decode: outside their page, their overflow chain
    // broken, or a record that does not decode or does not have the table's shape.
    std::size_t cellsNotDecoded = 0;
    // The table's leaf pages that read in its tree, and the cells they hold.
    std::size_t leafPagesRead = 0;
    std::size_t leafCellsRead = 0;
    // Whether the schema read whole and no page nor cell of the table's tree was lost.
    bool everyPageRead = false;
    // The pages held that no tree reaches and the freelist does not hold, and those of
    // them that read as pages of the table and give rows the tree lacks. Pages past the database's
    // end are none of them: what the database let go of, which may hold rows it has since removed.
    std::size_t pagesUnreached = 0;
    std::size_t pagesOfTheTableUnreached = 0;
    // Where the schema's root page does not read as a page of the table (zeroed or
    // overwritten) and the tree was found by its rows: the pages nothing reaches that give
    // rows and that no interior page lists, the found root aside. They are the other
    // subtrees that root held; an index b-tree's interior page holds an entry between each
    // two of its children, so the lost root held one entry for each of them.
    std::vector<std::uint32_t> subtreesOfALostRoot;

    // The cells on a leaf page that read, on average: what a page that did not read is
    // likely to have held. 0 when no leaf page read.
    double averageCellsPerLeafPage() const;

    // Never throws for damaged content. Pages on the freelist, overflow pages of the cells
    // read, and pages of other tables and indexes are never taken as the table's. Reads
    // each page the file holds at most a few times, whatever its header or log claim.
    static SurvivingRows read(const SQLiteFileImage& image, const Table& table);
};

} // namespace norvalle
