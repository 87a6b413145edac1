// Choosing what a delivered notification opens.
#include "app/model/notifications/NotificationOpening.hpp"

#include "core/planners/Opening.hpp"

namespace norvalle {

NotificationOpening NotificationOpening::choose(const std::vector<std::string>& trackerIds,
                                                std::optional<NotificationPlanner::Kind> kind,
                                                bool hasOpenSheet, const Listing& listing) {
    // The lookup is made only for exactly one id, and a thing no longer listed gives null, so
    // several, none and gone all meet in the check below.
    const Entry* entry = trackerIds.size() == 1 ? listing.entry(trackerIds.front()) : nullptr;
    if (!entry || hasOpenSheet)
        return {};
    // presumedDone comes from the thing's cycle as it stands at the click, not at delivery, so a
    // state changed since then decides what opens.
    switch (opening(trackerIds, kind.value_or(NotificationPlanner::Kind::reminder),
                    entry->cycle().presumedDone, true)) {
    case Opening::presumedDone:
        return {Kind::presumedDoneQuestion, entry->tracker().id};
    case Opening::questions:
        return {Kind::thingDetail, entry->tracker().id};
    case Opening::card:
        return {Kind::agendaCard, entry->tracker().id};
    case Opening::list:
        break;
    }
    return {};
}

} // namespace norvalle
