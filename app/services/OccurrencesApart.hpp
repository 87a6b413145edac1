#pragma once

#include "app/services/CalendarStore.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace norvalle {

// The changed occurrences that files hold apart from their series
// (StoreEvent::isApartFromSeries), and the versions of a changed occurrence that files of
// one calendar hold (StoreEvent::changeSequence). In a listing each held apart stands in
// for the occurrence the series' own file gives at its original start, in the same
// calendar, so that a series whose file arrives after its changed occurrence reads as one
// series; and of the versions of one changed occurrence only one stands: the highest
// SEQUENCE, then the latest DTSTAMP, among equals one held apart (as a lone invitation
// updates its series), else the first noted.
class OccurrencesApart {
public:
    // Notes those among `occurrences`, wherever they start.
    void note(const std::vector<StoreEvent>& occurrences);
    // `listed` without the series' own occurrences that a noted one, or one of `listed`,
    // stands in for, and without the versions that another stands in for; in its order.
    std::vector<StoreEvent> standingIn(std::vector<StoreEvent> listed);

private:
    // The version of a changed occurrence that stands, and whether any noted version of it
    // is held apart.
    struct Standing {
        std::int64_t sequence = 0;
        std::int64_t stamp = 0;
        bool apart = false;
        std::string identifier;
        bool anyApart = false;
    };
    // By calendar, UID and original start.
    std::map<std::tuple<std::string, std::string, Instant>, Standing> standing_;
};

} // namespace norvalle
