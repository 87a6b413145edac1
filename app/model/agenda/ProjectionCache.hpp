#pragma once

#include "core/agenda/ProjectedWindow.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Tracker.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace norvalle {

// The coming windows of things that the grid draws, computed once per state
// revision, today, thing and last day. Things that come back more often than every
// 60 days are not projected at all.
class ProjectionCache {
public:
    // The windows of the tracker up to `through`; `input` makes its engine input when
    // the windows must be computed. An engine refusal gives no window.
    std::vector<ProjectedWindow> windows(const Tracker& tracker, CalendarDate through,
                                         std::int64_t revision, CalendarDate today,
                                         const std::function<EngineInput()>& input);

    // Whether a thing comes back too often for its windows to be drawn.
    static bool isShortInterval(const Tracker& tracker);

private:
    std::int64_t revision_ = -1;
    CalendarDate today_;
    std::map<std::string, std::vector<ProjectedWindow>> windows_;
};

} // namespace norvalle
