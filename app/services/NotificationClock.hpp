#pragma once

#include "app/services/Instant.hpp"
#include "core/calendar/LocalDateTime.hpp"

#include <QTimeZone>
#include <functional>

namespace norvalle {

// The current time and time zone, read afresh on every call so that a clock or
// time-zone change shows at the next reading. Tests give their own.
struct NotificationClock {
    std::function<Instant()> now;
    std::function<QTimeZone()> zone;

    static NotificationClock system();

    // The instant at which the wall time shows on the clock in the current zone; a
    // time skipped by a daylight-saving change is taken as the first one after it.
    Instant instant(const LocalDateTime& wallTime) const;
};

} // namespace norvalle
