#pragma once

// The pieces last given for each day, which a day cut again the same takes.

#include "app/services/DayEvents.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <map>

namespace norvalle {

// The list of pieces last given for each day near the days last cut. A day cut again
// into the same pieces (byte for byte) is given the list it was given before, shared,
// so that whoever holds that list finds the day unchanged at once rather than by
// comparing thousands of pieces on its own thread.
class GivenDayPieces {
public:
    // How far from the days just given a day's list is still kept.
    static constexpr std::int64_t keptDays = 200;

    // Replaces each day's list in `pieces` by the one given before when they are
    // identical, then keeps them as the lists last given.
    void share(EventsByDay& pieces);

private:
    EventsByDay given_;
};

} // namespace norvalle
