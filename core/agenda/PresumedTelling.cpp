/*
 * Picks which presumed completions to announce, and answers two questions on appointments and
 * schedules. The update step walks the things in agenda order, matches each recent presumed
 * completion to an open occurrence on the same day, and gathers the ids not yet told. The caller
 * keeps the set of told ids and passes it in; nothing here changes it.
 */
#include "core/agenda/PresumedTelling.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/TimeOfDay.hpp"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace norvalle {

namespace {

// Gives the first match in list order, or null. The pointer leads into the thing's own list, so it
// holds only while that list is unchanged.
const Occurrence* openAppointmentOn(const Engine::ListedThing& thing, CalendarDate day) {
    for (const Occurrence& occurrence : thing.occurrences) {
        if (occurrence.isOpen() && occurrence.appointmentDate == day) {
            return &occurrence;
        }
    }
    return nullptr;
}

} // namespace

PresumedTelling PresumedTelling::update(const std::vector<Engine::ListedThing>& things,
                                        CalendarDate today,
                                        const std::unordered_set<std::string>& alreadyTold) {
    // The cutoff day itself still counts: with 14 days and today the 20th, a completion on the 6th
    // is told and one on the 5th is not.
    const CalendarDate cutoff = today.addingDays(-EngineConfig::presumedTellingDays);
    std::vector<std::size_t> order(things.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted instead of the things, which stay untouched; the stable sort leaves equal
    // things in input order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Engine::ListedThing::precedes(things[a], things[b]);
    });
    // The keys are views of ids held by `things`, so the map must not outlive it. With a repeated
    // id, emplace keeps the first thing.
    std::unordered_map<std::string_view, const Engine::ListedThing*> byId;
    for (const Engine::ListedThing& thing : things) {
        byId.emplace(thing.tracker.id, &thing);
    }

    PresumedTelling result;
    for (std::size_t index : order) {
        const Cycle& cycle = things[index].cycle;
        if (!cycle.presumedDone || !cycle.presumedDoneOn || *cycle.presumedDoneOn < cutoff) {
            continue;
        }
        const CalendarDate day = *cycle.presumedDoneOn;
        const Occurrence* occurrence = openAppointmentOn(*byId.at(things[index].tracker.id), day);
        if (occurrence == nullptr || alreadyTold.contains(occurrence->id)) {
            continue;
        }
        result.told.push_back(occurrence->id);
        // Strictly later, so a tie keeps the earlier thing in agenda order. Completions on the
        // 3rd, 5th and 5th tell all three ids but name the second thing.
        if (!result.day || day > *result.day) {
            result.trackerId = things[index].tracker.id;
            result.day = day;
        }
    }
    return result;
}

JSONValue toJSON(const PresumedTelling& telling) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "trackerId", telling.trackerId);
    setOptionalMember(json, "day", telling.day);
    setMember(json, "told", telling.told);
    return json;
}

PresumedTelling fromJSON(const JSONValue& json, std::type_identity<PresumedTelling>) {
    return {optionalMember<std::string>(json, "trackerId"),
            optionalMember<CalendarDate>(json, "day"),
            requiredMember<std::vector<std::string>>(json, "told")};
}

bool appointmentHasPassed(const Occurrence& occurrence, CalendarDate today,
                          std::optional<LocalDateTime> now) {
    if (!occurrence.appointmentDate) {
        return false;
    }
    if (occurrence.outcome) {
        return *occurrence.outcome == Outcome::done;
    }
    const CalendarDate day = *occurrence.appointmentDate;
    if (now && occurrence.appointmentTime) {
        if (std::optional<std::int64_t> minutes = parseTimeOfDay(*occurrence.appointmentTime)) {
            // Strict comparison: an appointment at 09:30 has not passed at 09:30, only from the
            // next moment on. An unreadable time drops to the whole-day test below, where today's
            // appointment has not passed either.
            return LocalDateTime{day, *minutes} < *now;
        }
    }
    return day < today;
}

bool isLongRhythm(const Schedule& schedule) {
    if (const Schedule::Interval* interval = schedule.asInterval()) {
        return interval->every.approximateDays() >= EngineConfig::longRhythmDays;
    }
    return true;
}

} // namespace norvalle
