#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/PlannerEnumJSON.hpp"

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle::NotificationPlanner {

enum class Kind { reminder, needsInput, appointment, presumedDone, digest, sentinel };

// A localisation key with the texts it inserts.
struct Message {
    std::string key;
    std::map<std::string, std::string> params;

    // The day its "date" text names; none where it has none or it names no day.
    std::optional<CalendarDate> date() const;
    bool operator==(const Message&) const = default;
};

// One local notification to schedule.
struct Request {
    // Stable across runs: depends on the thing, the person and the day only.
    std::string key;
    LocalDateTime fireAt;
    Kind kind = Kind::reminder;
    // Absent for requests that concern several people.
    std::optional<std::string> profileId;
    std::vector<std::string> trackerIds;
    Message message;

    bool operator==(const Request&) const = default;
};

struct Plan {
    // Ordered by fire time, then key.
    std::vector<Request> requests;
    // More requests were planned than the pending limit allows.
    bool truncated = false;

    bool operator==(const Plan&) const = default;
};

JSONValue toJSON(const Message& message);
Message fromJSON(const JSONValue& json, std::type_identity<Message>);
JSONValue toJSON(const Request& request);
Request fromJSON(const JSONValue& json, std::type_identity<Request>);
JSONValue toJSON(const Plan& plan);
Plan fromJSON(const JSONValue& json, std::type_identity<Plan>);

} // namespace norvalle::NotificationPlanner

template <> struct norvalle::RawValues<norvalle::NotificationPlanner::Kind> {
    static constexpr std::string_view name = "Kind";
    static constexpr std::array<std::string_view, 6> texts = {
        "reminder", "needs_input", "appointment", "presumed_done", "digest", "sentinel"};
};
