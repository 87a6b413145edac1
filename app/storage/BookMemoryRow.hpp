#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace norvalle {

// The one row of the table journal_memory; its defaults are those of a book without it.
struct BookMemoryRow {
    std::int64_t epoch = 0;
    std::int64_t cursor = 0;
    std::int64_t base = 0;
    std::int64_t version = 1;
    std::set<std::int64_t> skipped;
    bool sendMassDeletion = false;
    std::string owner;

    bool operator==(const BookMemoryRow&) const = default;
};

// The skipped numbers as stored: ascending, comma-separated, in brackets ("[4,9,12]").
std::string skippedText(const std::set<std::int64_t>& skipped);
// Reads that text back; anything but a JSON array of integers reads as no numbers.
std::set<std::int64_t> skippedFromText(std::string_view text);

} // namespace norvalle
