#pragma once

#include "core/bookings/BookingFollow.hpp"
#include "tests/support/Day.hpp"

#include <optional>
#include <string>

// Moments written as text, and agreements where both sides stand at one moment.
namespace norvalle::followFixtures {

inline BookingFollow::Moment at(const char* date, std::optional<std::string> time = std::nullopt) {
    return {day(date), std::move(time)};
}

inline BookingFollow::Agreement agreed(BookingFollow::Moment both) {
    return {both, both};
}

} // namespace norvalle::followFixtures
