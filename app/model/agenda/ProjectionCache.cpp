/*
 * Keeps the projected windows of things for one state revision and one day. `windows` finds which
 * are missing, projects them on worker threads, stores them and answers in the order of
 * `trackers`. The map is touched only outside the parallel part; workers write to slots of
 * `computed`, so the map needs no lock there.
 */
#include "app/model/agenda/ProjectionCache.hpp"

#include "core/agenda/Lists.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <exception>

namespace norvalle {

// A schedule that is not an interval is never short, and one of exactly `longRhythmDays` is not
// short either.
bool ProjectionCache::isShortInterval(const Tracker& tracker) {
    auto interval = std::get_if<Schedule::Interval>(&tracker.rule.schedule.value);
    return interval && interval->every.approximateDays() < EngineConfig::longRhythmDays;
}

std::vector<std::vector<ProjectedWindow>>
ProjectionCache::windows(const std::vector<const Tracker*>& trackers, CalendarDate through,
                         std::int64_t revision, CalendarDate today, const InputFill& fill,
                         WorkThreads threads) {
    // A new revision or day makes every stored window stale, whatever its key. Within one,
    // different `through` days stand side by side, as the day is part of the key.
    if (revision != revision_ || today != today_) {
        windows_.clear();
        revision_ = revision;
        today_ = today;
    }
    const std::string suffix = "|" + through.description();
    std::vector<std::string> keys(trackers.size());
    std::vector<std::size_t> missing;
    for (std::size_t index = 0; index < trackers.size(); ++index) {
        // The key stays empty, which below marks a thing that gets no windows.
        if (isShortInterval(*trackers[index]))
            continue;
        keys[index] = trackers[index]->id + suffix;
        if (!windows_.contains(keys[index]))
            missing.push_back(index);
    }
    std::vector<std::vector<ProjectedWindow>> computed(missing.size());
    if (!missing.empty()) {
        const ChunkedWork work(missing.size(), threads, Engine::thingsPerThread);
        // One input for each worker, reused from thing to thing, so `fill` must leave nothing of
        // the previous thing that matters. It can also run on several threads at once.
        std::vector<EngineInput> inputs(work.workerCount());
        work.run([&](std::size_t worker, std::size_t, std::size_t begin, std::size_t end) {
            for (std::size_t each = begin; each < end; ++each) {
                try {
                    fill(*trackers[missing[each]], inputs[worker]);
                    computed[each] = ProjectedWindow::project(inputs[worker], through);
                } catch (const std::exception&) {
                    // A thing that fails gets no windows and does not stop the others. The empty
                    // result is stored too, so it is not tried again until the cache is cleared.
                    computed[each].clear();
                }
            }
        });
    }
    // If a thing occurs twice in `trackers`, it is projected twice and the first result is kept.
    for (std::size_t each = 0; each < missing.size(); ++each)
        windows_.try_emplace(keys[missing[each]], std::move(computed[each]));
    std::vector<std::vector<ProjectedWindow>> result(trackers.size());
    for (std::size_t index = 0; index < trackers.size(); ++index)
        if (!keys[index].empty())
            result[index] = windows_.at(keys[index]);
    return result;
}

} // namespace norvalle
