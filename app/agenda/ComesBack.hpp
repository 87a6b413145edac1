#pragma once

#include "core/calendar/Schedule.hpp"

// Whether a thing comes back after it is done: an interval, a season or an anchor
// that renews does; a once schedule and an anchor without renewal do not.
namespace norvalle {

inline bool comesBack(const Schedule& schedule) {
    if (const Schedule::Anchor* anchor = schedule.asAnchor())
        return anchor->renew;
    return schedule.kind() != Schedule::Kind::once;
}

} // namespace norvalle
