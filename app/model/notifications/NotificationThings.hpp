#pragma once

// The planner's things, read from the cached listing. A thing's occurrences change its
// reading only while it waits for input, or when the presumed completion of one of them
// was announced; only those things have their occurrences read, so a refresh costs
// one pass over the listing rather than a copy of every thing's history.

#include "app/model/listing/Listing.hpp"
#include "core/planners/NotificationInput.hpp"
#include "core/planners/NotificationThing.hpp"
#include "core/records/GlobalState.hpp"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

using OccurrencesOf = std::function<std::vector<Occurrence>(const std::string& trackerId)>;

// Each listed thing as NotificationPlanner::Thing::make reads it with all its
// occurrences, in the listing's order. `announcedDone` holds the ids of the occurrences
// whose presumed completion was announced; `occurrences` gives a thing's occurrences in
// the state's order for them.
std::vector<NotificationPlanner::Thing>
notificationThings(const Listing& listing, const GlobalState& state,
                   const std::set<std::string>& announcedDone, const OccurrencesOf& occurrences);

// The people with a notify mode of their own. The planner takes the first profile of an
// id, so only where two contacts share an id does the order matter: it is then the
// order the people lists show.
std::vector<NotificationPlanner::Profile> notificationProfiles(const GlobalState& state);

} // namespace norvalle
