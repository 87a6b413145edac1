#pragma once

#include "app/storage/BookSalvage.hpp"
#include "app/storage/SalvagedBook.hpp"

#include <filesystem>

namespace norvalle {

// Where SQLite's own reading of a damaged book stopped at the damage: adds to `book` the
// rows that the pages of the file at `file` (with its write-ahead log) still hold and
// `book` lacks, and counts in `salvage` the records that did not read, those on the pages
// that did not read estimated from the pages that did. A row read by SQLite is kept as it
// read; a row of the table's tree wins over one of a page no tree reaches.
void addRowsFromPages(const std::filesystem::path& file, SalvagedBook& book, BookSalvage& salvage);

} // namespace norvalle
