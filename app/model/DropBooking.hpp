#pragma once

#include "app/clock/WallTime.hpp"
#include "core/calendar/Action.hpp"

#include <optional>
#include <string>

namespace norvalle {

// A dropped time as the action's time text; none for a whole day.
inline std::optional<std::string> wallTimeText(const std::optional<WallTime>& time) {
    return time ? std::optional<std::string>(time->text()) : std::nullopt;
}

// The booking on the day, at the time when there is one.
inline Action bookingAt(CalendarDate day, const std::optional<WallTime>& time) {
    return Action{Action::Book{day, wallTimeText(time), std::nullopt, std::nullopt, false}};
}

} // namespace norvalle
