#pragma once

#include "core/base/RawValue.hpp"
#include "core/json/RawValueJSON.hpp"
#include "core/planners/NotificationRequest.hpp"

#include <string>
#include <vector>

namespace norvalle {

// What a tapped notification opens.
enum class Opening { list, presumedDone, questions, card };

template <> struct RawValues<Opening> {
    static constexpr std::string_view name = "Opening";
    static constexpr std::array<std::string_view, 4> texts = {"list", "presumedDone", "questions",
                                                              "card"};
};

// presumedDone and found describe the notification's one thing; a notification
// about several things or none opens the list.
Opening opening(const std::vector<std::string>& trackerIds, NotificationPlanner::Kind kind,
                bool presumedDone, bool found);

} // namespace norvalle
