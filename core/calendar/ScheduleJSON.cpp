#include "core/calendar/ScheduleJSON.hpp"

#include "core/calendar/EngineError.hpp"

#include <string>

namespace norvalle {

namespace {

struct Writer {
    JSONValue& json;

    void operator()(const Schedule::Interval& interval) const {
        json.set("type", "interval");
        setMember(json, "every", interval.every);
    }
    void operator()(const Schedule::Seasonal& seasonal) const {
        json.set("type", "seasonal");
        setMember(json, "start", seasonal.start);
        setMember(json, "end", seasonal.end);
    }
    void operator()(const Schedule::Anchor& anchor) const {
        json.set("type", "anchor");
        setMember(json, "anchor", anchor.key);
        setMember(json, "offset", anchor.offset);
        setMember(json, "renew", anchor.renew);
    }
    void operator()(const Schedule::Once&) const { json.set("type", "once"); }
};

} // namespace

JSONValue toJSON(const Schedule& schedule) {
    JSONValue json = JSONValue::object();
    std::visit(Writer{json}, schedule.value);
    return json;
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
