#pragma once

#include "app/clock/WallTime.hpp"

#include <cstdint>
#include <string>

// One event of the built-in demonstration week, as the demo resource gives it and the
// week grid draws it.

namespace norvalle {

struct WeeklyEvent {
    std::string title;
    // 1 Monday ... 7 Sunday, as the resource gives it (not checked).
    std::int64_t weekday = 1;
    WallTime start;
    WallTime end;

    bool operator==(const WeeklyEvent&) const = default;
};

} // namespace norvalle
