#pragma once

// How the calendar store titles and colours the calendar it makes when access is asked
// for and no calendar exists yet.

#include <string>

namespace norvalle {

struct FirstCalendar {
    // Its "displayname", in the user's language; none is written when empty.
    std::string title;
    // Its "color" as "#RRGGBB"; none is written when empty.
    std::string color;
};

} // namespace norvalle
