#pragma once

#include "app/presentation/DisplayLocale.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace norvalle {

// Every day, month and time of day the user reads, written by ICU from skeletons in
// the display locale: the locale decides the order of the fields, the words and the
// clock. Days are written from their noon, times of day on a fixed day in UTC, so a
// day on which the clocks change keeps its name and 02:00 never prints as 03:00.
// Formatters come from the process-wide DateFormatCache, and the texts of days are
// kept per skeleton and day (a few thousand at most), since the agenda writes the same
// days on every redraw; nothing kept depends on the time zone. Safe from any thread.
class DateTexts {
public:
    enum class Width { wide, abbreviated };

    explicit DateTexts(DisplayLocale locale);

    const DisplayLocale& locale() const { return locale_; }

    // Weekday, day and month: "Tuesday 4 March" / "Tue, Mar 4".
    std::string weekdayDayMonthText(CalendarDate day, Width weekday, Width month) const;
    std::string longText(CalendarDate day) const;
    std::string shortText(CalendarDate day) const;
    // Day and month: "4 March" / "Mar 4".
    std::string dayMonthText(CalendarDate day, Width month) const;
    std::string longDayMonthText(CalendarDate day) const;
    std::string shortDayMonthText(CalendarDate day) const;
    // Day, month and year.
    std::string dayMonthYearText(CalendarDate day, Width month) const;
    std::string longDayMonthYearText(CalendarDate day) const;
    std::string shortDayMonthYearText(CalendarDate day) const;
    // Month in full and year: "mars 2025", "March 2025".
    std::string monthYearText(CalendarDate day) const;
    // Abbreviated month and year, no day: "Mar 2025".
    std::string shortMonthYearText(CalendarDate day) const;
    // The month's name alone, its first character upper-cased: "Mars".
    std::string capitalizedMonthName(CalendarDate day) const;
    // The month alone as a label stands: abbreviated ("Mar", "mars") or, where even
    // that does not fit, narrow ("M").
    std::string monthLabel(CalendarDate day, bool narrow) const;

    // The title of a span of days: "March 2025", "March – April 2025",
    // "December 2024 – January 2025"; the days are taken in the order given.
    std::string monthRangeText(CalendarDate first, CalendarDate last) const;

    // A whole hour as the locale's clock writes it ("9 AM", "09 h").
    std::string hourText(std::int64_t hour) const;
    // A stored time of day ("09:30", "9:30", read leniently) as the locale writes it
    // ("9:30 AM"); a text that does not read is given back unchanged.
    std::string timeText(std::string_view stored) const;

private:
    // The text of a moment (milliseconds since 1970 in UTC) by a skeleton.
    // With `ordinalFirst`, the day of the month is written as the ordinal the language
    // writes for the first ("1er" in French), where the moment falls on a first.
    std::string formatted(double moment, std::string_view skeleton,
                          bool ordinalFirst = false) const;
    // `skeleton` is one of the literal skeletons of this class: the kept texts refer
    // to it.
    std::string formattedDay(CalendarDate day, std::string_view skeleton) const;

    DisplayLocale locale_;
    std::string icuName_;
    mutable std::mutex keptMutex_;
    mutable std::map<std::pair<std::string_view, std::int64_t>, std::string> keptDays_;
};

} // namespace norvalle
