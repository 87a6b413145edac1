/*
 * Projects the future windows of a followed thing from its current cycle. The cycle is computed
 * once, its status decides whether anything is projected, and the schedule picks the interval or
 * the seasonal walk. Both walks step from one due day to the next, hold each opening day at or
 * after the previous due day, and stop at the first window opening past the last day or at the
 * maximum count.
 */
#include "core/agenda/ProjectedWindow.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineCycle.hpp"

#include <algorithm>

namespace norvalle {

namespace {

// A task can be done up to its due day; anything else must be acted on earlier by the typical
// wait. The result never falls before the opening day: opening on 10 May, due 20 May with a wait
// of 15 days gives 5 May, raised to 10 May.
CalendarDate lastDayToAct(CalendarDate from, CalendarDate due, const Rule& rule) {
    if (rule.mode == Mode::task) {
        return due;
    }
    return std::max(due.addingDays(checked::subtract(0, rule.typicalWaitDays)), from);
}

std::vector<ProjectedWindow> intervalWindows(const DateDuration& step, const Cycle& cycle,
                                             const Tracker& tracker, CalendarDate lastDay) {
    // An appointment outranks the due day as the starting point, so the rhythm runs from the day
    // the thing is really set for. With neither there is nothing to step from.
    std::optional<CalendarDate> base =
        cycle.appointmentDate ? cycle.appointmentDate : cycle.dueDate;
    if (!base) {
        return {};
    }
    // The cycle's own lead time wins, then the tracker's, then the one derived from the rule.
    const std::int64_t lead = cycle.leadTimeDays.value_or(
        tracker.leadTimeDays.value_or(Engine::derivedLeadTime(tracker.rule)));
    std::vector<ProjectedWindow> windows;
    while (windows.size() < ProjectedWindow::maxWindows) {
        const CalendarDate due = base->adding(step);
        // A step that does not move forward (zero, negative or saturated at the
        // end of time) would repeat or run backwards.
        if (due <= *base) {
            break;
        }
        // A lead longer than the step would open a window before the previous one is due. With
        // base 1 June, a step of 30 days and a lead of 40, due is 1 July and 22 May is raised to 1
        // June.
        const CalendarDate from = std::max(due.addingDays(checked::subtract(0, lead)), *base);
        // Due days only move forward, so no later window could open earlier than this one and the
        // walk can end.
        if (from > lastDay) {
            break;
        }
        windows.push_back({from, due, lastDayToAct(from, due, tracker.rule)});
        base = due;
    }
    return windows;
}

std::vector<ProjectedWindow> seasonalWindows(const Cycle& cycle, const Rule& rule,
                                             CalendarDate lastDay) {
    if (!cycle.seasonStart || !cycle.dueDate) {
        return {};
    }
    std::vector<ProjectedWindow> windows;
    CalendarDate previousDue = *cycle.dueDate;
    // k counts years from the current season, so it starts at 1 and the current cycle is not
    // projected again.
    for (std::int64_t k = 1; windows.size() < ProjectedWindow::maxWindows; ++k) {
        const CalendarDate due = previousDue.addingMonths(12);
        // Each season start comes from the first one, so it keeps its own day.
        const CalendarDate seasonStart = cycle.seasonStart->addingMonths(checked::multiply(12, k));
        // The window opens ahead of the season by the typical wait: a season from 1 September with
        // a wait of 30 days opens on 2 August, unless the previous due day is later.
        const CalendarDate from = std::max(
            seasonStart.addingDays(checked::subtract(0, rule.typicalWaitDays)), previousDue);
        if (from > lastDay) {
            break;
        }
        windows.push_back({from, due, lastDayToAct(from, due, rule)});
        previousDue = due;
    }
    return windows;
}

} // namespace

std::vector<ProjectedWindow> ProjectedWindow::project(const EngineInput& input,
                                                      CalendarDate lastDay) {
    const Cycle cycle = Engine::cycle(input);
    // These statuses project nothing, whatever the schedule; every other status goes on to the
    // walks.
    switch (cycle.status) {
    case Status::dismissed:
    case Status::needsInput:
    case Status::ended:
    case Status::paused:
        return {};
    default:
        break;
    }
    const Rule& rule = input.tracker.rule;
    if (const Schedule::Interval* interval = rule.schedule.asInterval()) {
        return intervalWindows(interval->every, cycle, input.tracker, lastDay);
    }
    if (rule.schedule.asSeasonal() != nullptr) {
        return seasonalWindows(cycle, rule, lastDay);
    }
    // Anchored and once schedules have no step to repeat.
    return {};
}

JSONValue toJSON(const ProjectedWindow& window) {
    JSONValue json = JSONValue::object();
    setMember(json, "from", window.from);
    setMember(json, "due", window.due);
    setMember(json, "end", window.end);
    return json;
}

ProjectedWindow fromJSON(const JSONValue& json, std::type_identity<ProjectedWindow>) {
    return {requiredMember<CalendarDate>(json, "from"), requiredMember<CalendarDate>(json, "due"),
            requiredMember<CalendarDate>(json, "end")};
}

} // namespace norvalle
