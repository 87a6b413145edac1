#pragma once

#include "app/clock/Instant.hpp"
#include "core/calendar/LocalDateTime.hpp"

#include <QTimeZone>

// When a wall time shows on the clock of a time zone.
namespace norvalle {

// The instant at which `wallTime` shows on the clock in `zone`; a time skipped by a
// daylight-saving change is taken as the first one after it.
Instant instantOfWallTime(const LocalDateTime& wallTime, const QTimeZone& zone);

} // namespace norvalle
