#pragma once

#include "app/presentation/LocaleTexts.hpp"
#include "core/agenda/StatusLine.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Rule.hpp"

#include <string>

namespace norvalle {

// The status line under a thing's title, from the facts the core states. Keys whose
// phrase names a day ("Appointment on %1") use their day-less sibling
// ("status.bookedUndated") when the line carries no day, so no line ends in a
// dangling "on". A dismissed thing has no line (the empty text).
std::string statusLineText(const LocaleTexts& texts, const StatusLine& line);

// The status line of a thing with today's cycle.
std::string statusText(const LocaleTexts& texts, const Cycle& cycle, const Rule& rule);

} // namespace norvalle
