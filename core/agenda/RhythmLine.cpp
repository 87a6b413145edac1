/*
 * Turns a schedule into a key with at most a count or a date, leaving the wording to others. The
 * overloads build on one another: the one given a cycle handles anchored things itself and passes
 * the rest to the schedule overload, which passes intervals to the duration overload.
 */
#include "core/agenda/RhythmLine.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle {

namespace {

RhythmLine counted(RhythmLine::Key key, std::int64_t count) {
    return {key, count, std::nullopt};
}

RhythmLine uncounted(RhythmLine::Key key) {
    return {key, std::nullopt, std::nullopt};
}

} // namespace

RhythmLine RhythmLine::make(const DateDuration& every) {
    // The parts are tested as magnitudes and the sign is kept apart in `isNegative`, so it has to
    // be put back here by hand.
    if (every.years > 0 && every.months == 0) {
        return counted(Key::years,
                       every.isNegative ? checked::subtract(0, every.years) : every.years);
    }
    if (every.years > 0 || every.months > 0) {
        // Years mixed with months are counted in months alone: 1 year and 6 months becomes 18.
        return counted(Key::months, every.totalMonths());
    }
    const std::int64_t days = every.totalDays();
    // 14 days give 2 weeks, 10 stay 10 days, and -14 give -2 weeks. Zero divides by seven too, so
    // an empty duration reads as 0 weeks.
    if (days % 7 == 0) {
        return counted(Key::weeks, days / 7);
    }
    return counted(Key::days, days);
}

RhythmLine RhythmLine::make(const Schedule& schedule) {
    switch (schedule.kind()) {
    case Schedule::Kind::interval:
        return make(schedule.asInterval()->every);
    case Schedule::Kind::seasonal:
        return counted(Key::years, 1);
    case Schedule::Kind::anchor:
        return uncounted(schedule.asAnchor()->renew ? Key::renew : Key::once);
    case Schedule::Kind::once:
        return uncounted(Key::once);
    }
    // Reached only by a kind outside the cases above.
    return uncounted(Key::once);
}

RhythmLine RhythmLine::make(const Schedule& schedule, const Cycle& cycle) {
    // Only an anchored thing needs the cycle, since its due day is not in the rhythm itself.
    if (schedule.kind() != Schedule::Kind::anchor) {
        return make(schedule);
    }
    if (cycle.dueDate) {
        return {Key::dueOn, std::nullopt, cycle.dueDate};
    }
    return uncounted(Key::missing);
}

JSONValue toJSON(const RhythmLine& line) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", line.key);
    setOptionalMember(json, "count", line.count);
    setOptionalMember(json, "date", line.date);
    return json;
}

RhythmLine fromJSON(const JSONValue& json, std::type_identity<RhythmLine>) {
    return {requiredMember<RhythmLine::Key>(json, "key"),
            optionalMember<std::int64_t>(json, "count"),
            optionalMember<CalendarDate>(json, "date")};
}

} // namespace norvalle
