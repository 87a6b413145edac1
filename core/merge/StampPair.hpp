#pragma once

#include <compare>
#include <string_view>

namespace norvalle::Merge {

// The stamp of a record or of a deletion: the time text of the write and the device
// that made it. Pairs order by the time text first and the device second, both as
// plain byte texts; for 24-character UTC stamps that is chronological order.
struct StampPair {
    std::string_view at;
    std::string_view by;

    friend std::strong_ordering operator<=>(const StampPair&, const StampPair&) = default;
    friend bool operator==(const StampPair&, const StampPair&) = default;
};

} // namespace norvalle::Merge
