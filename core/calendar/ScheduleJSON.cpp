/*
 * Converts schedules to JSON and back; on reading, the "type" text decides which case's fields are
 * read.
 */
#include "core/calendar/ScheduleJSON.hpp"

#include "core/calendar/EngineError.hpp"

#include <string>

namespace norvalle {

JSONValue toJSON(const Schedule& schedule) {
    return jsonObjectOf(schedule);
}

Schedule fromJSON(const JSONValue& json, std::type_identity<Schedule>) {
    const auto type = requiredMember<std::string>(json, "type");
    if (type == "interval") {
        return {jsonRecordOf<Schedule::Interval>(json)};
    }
    if (type == "seasonal") {
        return {jsonRecordOf<Schedule::Seasonal>(json)};
    }
    if (type == "anchor") {
        return {jsonRecordOf<Schedule::Anchor>(json)};
    }
    // This case has no fields, so nothing beyond the type is read.
    if (type == "once") {
        return Schedule::once();
    }
    // An unknown type fails with its text instead of falling back to some case.
    throw EngineError::unsupportedSchedule(type);
}

} // namespace norvalle
