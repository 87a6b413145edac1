#pragma once

#include "core/calendar/Tracker.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <vector>

namespace norvalle {

// Puts things in the one order every list of things is built in: ascending identifier,
// compared as text (Unicode scalar order of the composed forms, which is byte order
// for the ASCII identifiers the program makes, so "10" comes before "9"); things with
// equal identifiers keep their relative order.
inline void sortTrackersById(std::vector<Tracker>& trackers) {
    std::stable_sort(trackers.begin(), trackers.end(),
                     [](const Tracker& left, const Tracker& right) {
                         return text::canonicallyPrecedes(left.id, right.id);
                     });
}

} // namespace norvalle
