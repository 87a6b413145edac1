#pragma once

// Days and times of booking events and appointments as the follow rules compare them.

#include "app/clock/DayBridge.hpp"
#include "app/services/BookingEvent.hpp"
#include "core/bookings/BookingFollow.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace norvalle {

// Where the event stands on the device's calendar: the day of its start and, unless
// it is a whole-day event, the "HH:MM" time of its start.
BookingFollow::Moment eventMoment(const BookingEvent& event, const DayBridge& calendar);

// The time text in the "HH:MM" form when it reads as a time of day; none otherwise.
std::optional<std::string> readableTime(const std::optional<std::string>& text);

// The readable time, else `fallback`.
std::string timeOr(const std::optional<std::string>& text, const std::string& fallback);

// Minutes since midnight of a readable time; none otherwise.
std::optional<std::int64_t> minutesOf(const std::optional<std::string>& text);

} // namespace norvalle
