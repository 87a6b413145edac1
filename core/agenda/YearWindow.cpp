/*
 * Collects the windows to draw on a thing's row of the year frieze, and converts them to and from
 * JSON. The engine's current cycle supplies the first window and possibly a late stretch, and
 * projection adds those of coming cycles. All of them go into one list, which is filtered against
 * the requested span at the end.
 */
#include "core/agenda/YearWindow.hpp"

#include "core/agenda/ProjectedWindow.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle {

namespace {

// Schedules that are not intervals are projected whatever their rhythm; an interval has to reach
// the minimum length.
bool projectsOnFrieze(const Schedule& schedule) {
    const Schedule::Interval* interval = schedule.asInterval();
    return interval == nullptr || interval->every.approximateDays() >= EngineConfig::longRhythmDays;
}

void addCurrent(std::vector<YearWindow>& windows, const Cycle& cycle, YearWindow::Kind kind,
                CalendarDate today) {
    // Returning here also leaves out the late stretch, so a cycle with an appointment date adds
    // nothing.
    if (!cycle.bookFrom || !cycle.momentEnd || cycle.appointmentDate) {
        return;
    }
    windows.push_back({*cycle.bookFrom, *cycle.momentEnd, kind, false});
    // The late stretch starts on the day the window ends and runs to today, so the two share that
    // day.
    if (cycle.status == Status::overdue) {
        windows.push_back({*cycle.momentEnd, today, YearWindow::Kind::late, false});
    }
}

void addProjected(std::vector<YearWindow>& windows, const EngineInput& input, YearWindow::Kind kind,
                  CalendarDate until) {
    if (!projectsOnFrieze(input.tracker.rule.schedule)) {
        return;
    }
    for (const ProjectedWindow& window : ProjectedWindow::project(input, until)) {
        if (window.from < until) {
            windows.push_back({window.from, window.end, kind, true});
        }
    }
}

} // namespace

std::vector<YearWindow> YearWindow::windows(const EngineInput& input, CalendarDate from,
                                            CalendarDate until) {
    const Cycle cycle = Engine::cycle(input);
    const Kind kind = input.tracker.rule.mode == Mode::task ? Kind::act : Kind::call;
    std::vector<YearWindow> all;
    addCurrent(all, cycle, kind, input.today);
    addProjected(all, input, kind, until);
    std::vector<YearWindow> meeting;
    for (const YearWindow& window : all) {
        // `to` counts as covered and `until` does not: a window ending on `from` stays, one
        // starting on `until` goes.
        if (window.to >= from && window.from < until) {
            meeting.push_back(window);
        }
    }
    return meeting;
}

JSONValue toJSON(const YearWindow& window) {
    JSONValue json = JSONValue::object();
    setMember(json, "from", window.from);
    setMember(json, "to", window.to);
    setMember(json, "kind", window.kind);
    setMember(json, "projected", window.projected);
    return json;
}

YearWindow fromJSON(const JSONValue& json, std::type_identity<YearWindow>) {
    return {requiredMember<CalendarDate>(json, "from"), requiredMember<CalendarDate>(json, "to"),
            requiredMember<YearWindow::Kind>(json, "kind"),
            requiredMember<bool>(json, "projected")};
}

} // namespace norvalle
