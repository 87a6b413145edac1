#pragma once

#include <optional>
#include <string>

namespace norvalle {

// The two texts a notification shows.
struct NotificationText {
    std::optional<std::string> title;
    std::string body;

    bool operator==(const NotificationText&) const = default;
};

} // namespace norvalle
