#pragma once

#include "core/json/JSONValue.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Which of the account's devices delivers the reminders.
namespace norvalle::ReminderDevice {

// One device of the account.
struct Member {
    std::string id;
    std::string platform;
    // ISO-8601 UTC stamp of the registration, compared as plain text.
    std::string createdAt;

    bool operator==(const Member&) const = default;
};

// The synchronised setting that holds the id of the device the user chose.
inline constexpr std::string_view settingKey = "reminders.device";
inline constexpr std::array<std::string_view, 2> phonePlatforms = {"ios", "android"};

// The chosen device while it is on the account, else the oldest phone, else the
// oldest device; this device when there is no member list.
std::string notifyingDevice(const std::optional<std::string>& chosen,
                            const std::optional<std::vector<Member>>& members,
                            const std::string& thisDevice);

JSONValue toJSON(const Member& member);
Member fromJSON(const JSONValue& json, std::type_identity<Member>);

} // namespace norvalle::ReminderDevice
