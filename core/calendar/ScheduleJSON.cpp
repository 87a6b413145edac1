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
        return Schedule::interval(requiredMember<DateDuration>(json, "every"));
    }
    if (type == "seasonal") {
        return Schedule::seasonal(requiredMember<MonthDay>(json, "start"),
                                  requiredMember<MonthDay>(json, "end"));
    }
    if (type == "anchor") {
        return Schedule::anchor(requiredMember<std::string>(json, "anchor"),
                                memberOr<DateDuration>(json, "offset", DateDuration{}),
                                memberOr<bool>(json, "renew", false));
    }
    if (type == "once") {
        return Schedule::once();
    }
    throw EngineError::unsupportedSchedule(type);
}

} // namespace norvalle
