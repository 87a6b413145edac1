#pragma once

// The lines a salvage keeps of what SQLite and the page reader read of a damaged book:
// each checked as a line of its table, the newest of several copies of one line, and a
// count of what was lost.

#include "app/storage/BookPageSalvage.hpp"
#include "app/storage/BookSalvage.hpp"
#include "app/storage/SalvagedBook.hpp"

#include <string>
#include <vector>

namespace norvalle {

// What SQLite's own reading of the damaged book gave.
struct SQLiteLinesRead {
    std::vector<SalvagedLine> lines;
    // Keys ("tbl/id") of rows that read without either text.
    std::vector<std::string> keysNotRead;
    // Rows whose key did not read.
    std::size_t rowsWithoutKey = 0;
    // False when the reading stopped at the damage.
    bool readToTheEnd = true;
};

struct SalvagedLines {
    std::vector<SalvagedLine> lines;
    // Without `everyRecordRead`, which only the new book's check can tell.
    BookSalvage salvage;
    // Pages outside the tree left out for holding older copies of lines than others read.
    std::size_t olderPagesLeftOut = 0;
};

// Whether `line` reads as a line of its table: a key of a line, no NUL byte, texts that
// decode as the record or tombstone the key names, `alive` 0 or 1.
bool readsAsBookLine(const SalvagedLine& line);

// The stamp a line carries: its book text's (else its account text's) "updatedAt" or
// "deletedAt"; empty when neither reads.
std::string lineStamp(const SalvagedLine& line);

// Of every copy of each line that reads, the one with the newest stamp; on equal stamps
// SQLite's, then the tree's, then one found outside it. A page outside the tree that
// holds an older copy of a line than another read gives no line.
SalvagedLines newestSalvagedLines(SQLiteLinesRead sqlite, BookPages pages);

} // namespace norvalle
