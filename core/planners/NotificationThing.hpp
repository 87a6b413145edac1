#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Mode.hpp"
#include "core/calendar/Status.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/PlannerEnumJSON.hpp"

#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {
struct Cycle;
struct EngineInput;
struct Occurrence;
struct Tracker;
} // namespace norvalle

namespace norvalle::NotificationPlanner {

// How insistent a reminder is, in rising order.
enum class Tone { gentle, soon, overdue };

// One reminder day of a thing.
struct Step {
    CalendarDate date;
    Tone tone = Tone::gentle;

    bool operator==(const Step&) const = default;
};

// What the planner needs to know of one thing.
struct Thing {
    std::string id;
    std::string title;
    // The contact or group the thing is for; "me" for the user.
    std::string profileId = "me";
    Mode mode = Mode::appointment;
    Status status = Status::scheduled;
    // Reminders run from here unless the thing is snoozed.
    std::optional<CalendarDate> bookFrom;
    // The reminder cadence is measured from this day; without it, no reminders.
    std::optional<CalendarDate> momentEnd;
    // Reminders and digest entries stop after momentEnd.
    bool seasonal = false;
    std::optional<CalendarDate> snoozedUntil;
    std::optional<CalendarDate> appointmentDate;
    std::optional<std::string> appointmentTime;
    std::optional<CalendarDate> presumedDoneOn;
    // The presumed completion was already announced.
    bool told = false;
    std::optional<CalendarDate> needsInputSince;

    // The thing as the engine sees it today. `told` holds the ids of the occurrences
    // whose presumed completion was already announced.
    static Thing make(const Tracker& tracker, const Cycle& cycle,
                      const std::vector<Occurrence>& occurrences,
                      const std::set<std::string>& told);
    // Computes the cycle first; throws the engine's EngineError when it refuses the input.
    static Thing make(const EngineInput& input, const std::set<std::string>& told);

    bool operator==(const Thing&) const = default;
};

JSONValue toJSON(const Step& step);
Step fromJSON(const JSONValue& json, std::type_identity<Step>);
JSONValue toJSON(const Thing& thing);
Thing fromJSON(const JSONValue& json, std::type_identity<Thing>);

} // namespace norvalle::NotificationPlanner

template <> struct norvalle::RawValues<norvalle::NotificationPlanner::Tone> {
    static constexpr std::string_view name = "Tone";
    static constexpr std::array<std::string_view, 3> texts = {"gentle", "soon", "overdue"};
};
