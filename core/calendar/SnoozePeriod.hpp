#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"

namespace norvalle {

// How long a reminder is put off.
enum class SnoozePeriod { week, month };

template <> struct RawValues<SnoozePeriod> {
    static constexpr std::string_view name = "SnoozePeriod";
    static constexpr std::array<std::string_view, 2> texts = {"week", "month"};
};

// The last day of a snooze that starts on `from`: seven days later for a week,
// the same day one calendar month later (day clamped) for a month.
CalendarDate snoozeEnd(SnoozePeriod period, CalendarDate from);

} // namespace norvalle
