#pragma once

#include "core/agenda/YearEventItem.hpp"
#include "core/agenda/YearEventPlacement.hpp"
#include "core/agenda/YearEventSpec.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <vector>

namespace norvalle {

// The bars of the year frieze: which events get one, and the lines they stack on.
struct YearEventLines {
    std::vector<YearEventPlacement> placements; // in box order
    std::int64_t lines = 0;

    // The events of the span [from, until) that last more than a day (two
    // calendar days when whole-day, 1440 minutes when timed) and belong to no
    // thing, ordered by first day, then longest first, then input position.
    static std::vector<YearEventItem> place(const std::vector<YearEventItem>& items,
                                            CalendarDate from, CalendarDate until);
    // Each bar on the first line where it and its outside title fit, its title
    // inside, after, before or hidden, in that order of preference.
    static YearEventLines placeBoxes(const YearEventSpec& spec);

    bool operator==(const YearEventLines&) const = default;
};

} // namespace norvalle
