#pragma once

// The new book a salvage makes beside the damaged one: written whole and checked before
// it takes the book's place.

#include "app/storage/SalvagedBook.hpp"

#include <filesystem>

namespace norvalle {

// Writes `book` into a new file at `path` (any file there first removed) with the book's
// schema, in one transaction, synced, and closes it: without the account copy, and with
// a journal that starts over for its owner, unless `whole`. True when the file written
// passes SQLite's integrity check. Throws BookFailure when it cannot be written.
bool writeSalvagedBookFile(const std::filesystem::path& path, SalvagedBook book, bool whole);

} // namespace norvalle
