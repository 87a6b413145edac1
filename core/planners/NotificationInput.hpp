#pragma once

#include "core/calendar/LocalDateTime.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/NotificationSettings.hpp"
#include "core/planners/NotificationThing.hpp"
#include "core/records/NotifyMode.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace norvalle::NotificationPlanner {

// A person with a notify mode of their own.
struct Profile {
    std::string id;
    NotifyMode notifyMode = NotifyMode::individual;

    bool operator==(const Profile&) const = default;
};

// Everything one planning pass reads.
struct Input {
    LocalDateTime now;
    // In any order.
    std::vector<Thing> things;
    std::vector<Profile> profiles;
    // Not validated by the planner.
    Settings settings = Settings::defaults();
    Limits limits = Limits::defaults();

    bool operator==(const Input&) const = default;
};

JSONValue toJSON(const Profile& profile);
Profile fromJSON(const JSONValue& json, std::type_identity<Profile>);
// Every key but "now" may be missing and takes its default.
JSONValue toJSON(const Input& input);
Input fromJSON(const JSONValue& json, std::type_identity<Input>);

} // namespace norvalle::NotificationPlanner
