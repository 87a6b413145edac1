#pragma once

// What the pages of a damaged book still hold, read straight from the file and its
// write-ahead log where SQLite's own reading cannot be trusted.

#include "app/storage/BookMemoryRow.hpp"
#include "app/storage/DeviceEntries.hpp"
#include "app/storage/SQLiteTreeWalk.hpp"
#include "app/storage/SalvagedBook.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

struct BookPages {
    // Whether the file and its log opened; nothing else holds when they did not.
    bool opened = false;
    // The lines of the line table's tree that read, in key order.
    std::vector<SalvagedLine> treeLines;
    // A line found on a page no tree reaches, with that page's number.
    struct OutsideLine {
        std::uint32_t page = 0;
        SalvagedLine line;
    };
    // Lines of pages no tree reaches, within the database's end, whose keys lie in a range
    // of the tree that did not read: lost lines, or older copies of lines.
    std::vector<OutsideLine> outsideLines;
    DeviceEntries device;
    std::optional<BookMemoryRow> memory;
    // Line keys ("tbl/id") of the cells of the line table that did not read whole.
    std::vector<std::string> keysNotRead;
    // Cells of the line table that did not read, and whose key did not read either.
    std::size_t cellsWithoutKey = 0;
    // The ranges of line keys whose pages did not read, with the lines they likely held;
    // none when no leaf of the table read to tell.
    std::vector<SQLiteKeyRange> lostRanges;
    std::optional<double> linesOnLostPages;
    // The pages that may have held the lost lines: each held that nothing reaches and
    // that reads as no page of the table, and each the file lost past its end; the
    // lines a leaf holds on average, and at most.
    double pagesLost = 0;
    // Where the line table's root page was lost and its tree found by its rows, the pages
    // outside the tree that stood for each of the root's other subtrees: the root held a
    // line between each two of its subtrees.
    std::vector<std::uint32_t> subtreesOfALostRoot;
    double averageLinesPerLeaf = 0;
    double mostLinesPerLeaf = 0;
    // The schema read whole, and no page nor cell of the trees of the book's three tables
    // failed to read (an index's pages hold no record).
    bool everyPageRead = false;
};

// Reads the book at `file` (with its log) page by page. Never throws for damaged
// content, and ends in a time bounded by the size of the files.
BookPages readBookPages(const std::filesystem::path& file);

} // namespace norvalle
