#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/History.hpp"
#include "core/calendar/MonthDay.hpp"
#include "core/calendar/Occurrence.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle::Engine {

// Under this anchor key a thing that is not anchored may hold an explicit first
// due date; only interval schedules read it, and only before their first closing.
inline constexpr std::string_view dueAnchorKey = "due";

// The dates of the current cycle. Whenever needsInput or ended is set the dates
// are absent; dueDate, bookFrom and momentEnd are all present or all absent.
struct Window {
    std::optional<CalendarDate> dueDate;
    std::optional<CalendarDate> bookFrom;
    std::optional<CalendarDate> momentEnd;
    std::optional<CalendarDate> seasonStart;
    // The anchor date this cycle needs is missing, or used up and renewing.
    bool needsInput = false;
    // Nothing more comes.
    bool ended = false;
    // bookFrom would have fallen before the last closing day and was set to it.
    bool bookNow = false;

    bool operator==(const Window&) const = default;
};

// The completion day of a done occurrence or the due day of a skipped one;
// absent for others. Inline, as histories are walked for it on every listing.
inline std::optional<CalendarDate> closingDay(const Occurrence& occurrence) {
    if (occurrence.outcome == Outcome::done) {
        return occurrence.completedOn;
    }
    if (occurrence.outcome == Outcome::skipped) {
        return occurrence.dueDate;
    }
    return std::nullopt;
}

// The latest closing day of the occurrences.
std::optional<CalendarDate> lastClosedDate(const History& occurrences);

// The first season, from the one of the year before today on, that has not ended
// before today and holds no completion or skipped due day: (first day, last day).
std::pair<CalendarDate, CalendarDate> seasonWindow(MonthDay start, MonthDay end,
                                                   const History& occurrences, CalendarDate today);

// The lead time a thing uses: its own when set, else the typical wait plus half
// the interval (at most leadSpreadCapDays; that cap for other schedules), kept
// between 0 and maxLeadTimeDays.
std::int64_t leadTime(const Tracker& tracker);
// The same default, derived from a rule alone.
std::int64_t derivedLeadTime(const Rule& rule);

// True when adding the step moves a day forward. A zero or negative interval
// never yields a next cycle.
bool isForwardStep(const DateDuration& step);

Window window(const EngineInput& input, std::int64_t leadTime);
// The window of the input as if its occurrences were these, whose latest
// closing day is `lastClosed`.
Window window(const EngineInput& input, const History& occurrences, std::int64_t leadTime,
              std::optional<CalendarDate> lastClosed);

} // namespace norvalle::Engine
