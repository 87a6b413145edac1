#pragma once

#include "app/model/listing/Listing.hpp"
#include "core/planners/NotificationRequest.hpp"

#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// What a click on a delivered notification opens.
struct NotificationOpening {
    enum class Kind {
        // The to-do list: several things or none, a thing that is gone, or a sheet open.
        todoList,
        // The thing's detail with its presumed-done question.
        presumedDoneQuestion,
        // The thing's detail, any question closed (it needs the user's input).
        thingDetail,
        // The agenda, pointed at the thing.
        agendaCard,
    };

    Kind kind = Kind::todoList;
    // The thing, for every kind but the to-do list.
    std::string trackerId;

    // `hasOpenSheet`: a thing is selected, or a sheet or a pending answer is open. A
    // notification without a kind opens as a reminder does.
    static NotificationOpening choose(const std::vector<std::string>& trackerIds,
                                      std::optional<NotificationPlanner::Kind> kind,
                                      bool hasOpenSheet, const Listing& listing);

    bool operator==(const NotificationOpening&) const = default;
};

} // namespace norvalle
