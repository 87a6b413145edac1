#pragma once

#include "core/agenda/ProjectedWindow.hpp"
#include "core/base/ChunkedWork.hpp"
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
    // Makes a thing's engine input in the storage given, which a worker reuses.
    using InputFill = std::function<void(const Tracker&, EngineInput&)>;

    // The windows of each tracker up to `through`, in order. Those not yet known are
    // computed on worker threads when there are many, `fill` called there; an engine
    // refusal gives no window.
    std::vector<std::vector<ProjectedWindow>> windows(const std::vector<const Tracker*>& trackers,
                                                      CalendarDate through, std::int64_t revision,
                                                      CalendarDate today, const InputFill& fill,
                                                      WorkThreads threads = {});

    // Whether a thing comes back too often for its windows to be drawn.
    static bool isShortInterval(const Tracker& tracker);

private:
    std::int64_t revision_ = -1;
    CalendarDate today_;
    std::map<std::string, std::vector<ProjectedWindow>> windows_;
};

} // namespace norvalle
