#pragma once

#include "app/services/CalendarStore.hpp"

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace norvalle {

// The changed occurrences that files hold apart from their series
// (StoreEvent::isApartFromSeries). In a listing each stands in for the occurrence the
// series' own file gives at its original start, in the same calendar, so that a series
// whose file arrives after its changed occurrence reads as one series.
class OccurrencesApart {
public:
    // Notes those among `occurrences`, wherever they start.
    void note(const std::vector<StoreEvent>& occurrences);
    // `listed` without the series' own occurrences that a noted one, or one of `listed`,
    // stands in for; in its order.
    std::vector<StoreEvent> standingIn(std::vector<StoreEvent> listed);

private:
    // Calendar, UID and original start of each noted occurrence.
    std::set<std::tuple<std::string, std::string, Instant>> noted_;
};

} // namespace norvalle
