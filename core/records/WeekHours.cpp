#include "core/records/WeekHours.hpp"

#include "core/json/JSONCodec.hpp"

namespace norvalle {

bool WeekHours::isValid() const {
    return 0 <= start && start < end && end < 24;
}

JSONValue toJSON(const WeekHours& hours) {
    JSONValue object = JSONValue::object();
    setMember(object, "start", hours.start);
    setMember(object, "end", hours.end);
    return object;
}

WeekHours fromJSON(const JSONValue& json, std::type_identity<WeekHours>) {
    WeekHours hours;
    hours.start = requiredMember<std::int64_t>(json, "start");
    hours.end = requiredMember<std::int64_t>(json, "end");
    return hours;
}

} // namespace norvalle
