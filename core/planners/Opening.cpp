/*
 * Decides which screen a tapped notification opens, from its kind and the present state of its
 * thing.
 */
#include "core/planners/Opening.hpp"

namespace norvalle {

Opening opening(const std::vector<std::string>& trackerIds, NotificationPlanner::Kind kind,
                bool presumedDone, bool found) {
    if (trackerIds.size() != 1 || !found) {
        return Opening::list;
    }
    switch (kind) {
    case NotificationPlanner::Kind::needsInput:
        return Opening::questions;
    case NotificationPlanner::Kind::presumedDone:
        // If the thing is no longer presumed done, its card opens instead.
        return presumedDone ? Opening::presumedDone : Opening::card;
    default:
        return Opening::card;
    }
}

} // namespace norvalle
