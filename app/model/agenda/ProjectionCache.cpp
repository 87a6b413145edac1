#include "app/model/agenda/ProjectionCache.hpp"

#include <exception>

namespace norvalle {

bool ProjectionCache::isShortInterval(const Tracker& tracker) {
    auto interval = std::get_if<Schedule::Interval>(&tracker.rule.schedule.value);
    return interval && interval->every.approximateDays() < 60;
}

std::vector<ProjectedWindow> ProjectionCache::windows(const Tracker& tracker, CalendarDate through,
                                                      std::int64_t revision, CalendarDate today,
                                                      const std::function<EngineInput()>& input) {
    if (isShortInterval(tracker))
        return {};
    if (revision != revision_ || today != today_) {
        windows_.clear();
        revision_ = revision;
        today_ = today;
    }
    const std::string key = tracker.id + "|" + through.description();
    if (auto cached = windows_.find(key); cached != windows_.end())
        return cached->second;
    std::vector<ProjectedWindow> projected;
    try {
        projected = ProjectedWindow::project(input(), through);
    } catch (const std::exception&) {
        projected.clear();
    }
    windows_.emplace(key, projected);
    return projected;
}

} // namespace norvalle
