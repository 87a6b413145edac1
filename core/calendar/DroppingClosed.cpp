/*
 * Hides open occurrences that a done one has closed, matching them by id.
 */
#include "core/calendar/DroppingClosed.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace norvalle::Engine {

std::vector<Occurrence> droppingClosed(const std::vector<Occurrence>& occurrences) {
    // All ids are gathered before anything is filtered, because the closing occurrence may stand
    // before or after the one it closes.
    std::set<std::string> closed;
    for (const Occurrence& occurrence : occurrences) {
        if (occurrence.isDone() && occurrence.closes) {
            closed.insert(*occurrence.closes);
        }
    }
    if (closed.empty()) {
        return occurrences;
    }
    std::vector<Occurrence> kept;
    kept.reserve(occurrences.size());
    std::copy_if(occurrences.begin(), occurrences.end(), std::back_inserter(kept),
                 [&](const Occurrence& occurrence) {
                     // Being named is not enough: an occurrence that is no longer open stays in
                     // the list as history.
                     return !(occurrence.isOpen() && closed.contains(occurrence.id));
                 });
    return kept;
}

bool closesAny(const std::vector<Occurrence>& occurrences) {
    return std::any_of(occurrences.begin(), occurrences.end(), [](const Occurrence& occurrence) {
        return occurrence.isDone() && occurrence.closes;
    });
}

} // namespace norvalle::Engine
