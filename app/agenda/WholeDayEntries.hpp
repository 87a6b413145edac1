#pragma once

#include "app/agenda/WholeDayEntry.hpp"
#include "app/clock/DayBridge.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <string>
#include <utility>
#include <vector>

// The items without a time of day of the week grid's visible days, placed in rows.
namespace norvalle {

class AppModel;

// A whole-day event's identifier: "event-", its event id, "-" and the seconds of its
// occurrence's start since 1970 as a decimal number that keeps ".0" when integral, so
// that each occurrence of a recurring event has its own.
std::string wholeDayEventId(const AgendaEvent& event);

// The first and last day a whole-day event covers in the calendar: the days of its
// start and of the second before its end (never before its start), so that an event
// ending at midnight does not cover the day that midnight opens.
std::pair<CalendarDate, CalendarDate> wholeDayEventDays(const DayBridge& calendar,
                                                        const AgendaEvent& event);

// The whole-day events of the days (each occurrence once, however many days it
// covers, and of a series' occurrences whose days overlap one another only the first),
// then for each day its whole-day planned slots and its completions without a time,
// placed over the first and last day by the agenda composition. No days give no
// entries.
std::vector<WholeDayEntry> wholeDayEntries(const AppModel& model,
                                           const std::vector<CalendarDate>& days);

} // namespace norvalle
