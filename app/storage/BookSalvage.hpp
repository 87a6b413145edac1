#pragma once

#include <cstddef>

namespace norvalle {

// What was read of a damaged book before it was set aside and what was read was
// written into a new one.
struct BookSalvage {
    // The records that did not read: lines met one by one that do not read as lines of
    // their table, and, where `isEstimate`, those likely lost with pages that did not read.
    std::size_t unreadRecords = 0;
    // False when the damage kept the reading from telling how many records it lost.
    bool readToTheEnd = true;
    // True when `unreadRecords` counts what pages that did not read are likely to have
    // held, rather than records met one by one.
    bool isEstimate = false;
    // Every page of the damaged book read, every line it holds read as a line of its
    // table, and the new book passes SQLite's whole check.
    bool everyRecordRead = false;
    // The salvage was made again from the book set aside, after one that stopped before
    // it ended.
    bool resumed = false;

    bool operator==(const BookSalvage&) const = default;
};

} // namespace norvalle
