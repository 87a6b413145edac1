#pragma once

#include <cstddef>

namespace norvalle {

// What was read of a damaged book before it was set aside and what was read was
// written into a new one.
struct BookSalvage {
    // The records that did not read: lines that do not decode, rows with a column lost.
    std::size_t unreadRecords = 0;
    // False when the damage stopped the reading before the end of the lines, so that an
    // unknown number of further records did not read either.
    bool readToTheEnd = true;
    // True when `unreadRecords` counts what pages that did not read are likely to have
    // held, rather than records met one by one.
    bool isEstimate = false;

    bool operator==(const BookSalvage&) const = default;
};

} // namespace norvalle
