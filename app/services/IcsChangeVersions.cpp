// The versions of one changed occurrence that an event's components hold: a server that
// sends a new version of a moved or renamed occurrence may leave the old one beside it.

#include "app/services/IcsEventPrivate.hpp"

#include <map>

namespace norvalle {

using namespace ics;

void IcsEvent::Parts::dropSupersededChanges() {
    bool wholeDays = isWholeDaySeries();
    std::map<Instant, icalcomponent*> standing;
    for (auto* change : changed()) {
        auto originalStart = originalStartOf(
            icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY), wholeDays);
        auto [kept, first] = standing.try_emplace(originalStart, change);
        if (first)
            continue;
        auto* superseded = change;
        // Of equal versions the one written last stands.
        if (sequenceOf(change) >= sequenceOf(kept->second))
            std::swap(superseded, kept->second);
        icalcomponent_remove_component(root.get(), superseded);
        icalcomponent_free(superseded);
    }
}

} // namespace norvalle
