/*
 * Finds the first open occurrence by searching from the front, written once for const histories
 * and reused for mutable ones.
 */
#include "core/calendar/OpenOccurrence.hpp"

#include <algorithm>

namespace norvalle::Engine {

const Occurrence* openOccurrence(const std::vector<Occurrence>& occurrences) {
    const auto found =
        std::find_if(occurrences.begin(), occurrences.end(),
                     [](const Occurrence& occurrence) { return occurrence.isOpen(); });
    return found == occurrences.end() ? nullptr : &*found;
}

Occurrence* openOccurrence(std::vector<Occurrence>& occurrences) {
    // The static_cast picks the const overload; without it this function would call itself without
    // end.
    return const_cast<Occurrence*>(
        openOccurrence(static_cast<const std::vector<Occurrence>&>(occurrences)));
}

} // namespace norvalle::Engine
