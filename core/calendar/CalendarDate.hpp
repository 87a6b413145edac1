#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace norvalle {

struct DateDuration;

// A day of the proleptic Gregorian calendar, without time zone: the number of
// days since 1970-01-01 (a Thursday, day 0). Arithmetic saturates at the limits
// of core/calendar/CheckedArithmetic.hpp.
struct CalendarDate {
    std::int64_t dayNumber = 0;

    // The bounds of every date read from text, both inclusive. distantPast also
    // stands for a missing date.
    static const CalendarDate distantPast;   // 1900-01-01
    static const CalendarDate distantFuture; // 2200-12-31

    // Validated: CoreError::invalidDate carrying the numbers ("2023-2-29").
    static CalendarDate fromComponents(std::int64_t year, std::int64_t month, std::int64_t day);
    static CalendarDate unchecked(std::int64_t year, std::int64_t month, std::int64_t day);
    // Reads YYYY-MM-DD between the two bounds; CoreError::invalidDate carrying the text.
    static CalendarDate parse(std::string_view text);

    std::string description() const;

    struct Components {
        std::int64_t year, month, day;
        bool operator==(const Components&) const = default;
    };
    Components components() const;
    std::int64_t year() const { return components().year; }
    std::int64_t month() const { return components().month; }
    std::int64_t day() const { return components().day; }
    // 1 for Monday through 7 for Sunday.
    std::int64_t weekday() const;

    static std::int64_t dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day);
    static std::int64_t daysInMonth(std::int64_t year, std::int64_t month);
    static bool isLeapYear(std::int64_t year);

    CalendarDate addingDays(std::int64_t days) const;
    std::int64_t daysSince(CalendarDate other) const;
    // Calendar months later (earlier when negative), the day clamped to the month's length.
    CalendarDate addingMonths(std::int64_t months) const;
    CalendarDate addingYears(std::int64_t years) const;
    // Months and years first, then weeks and days.
    CalendarDate adding(const DateDuration& duration) const;

    auto operator<=>(const CalendarDate&) const = default;
};

inline constexpr CalendarDate CalendarDate::distantPast{-25567};
inline constexpr CalendarDate CalendarDate::distantFuture{84370};

} // namespace norvalle

template <> struct std::hash<norvalle::CalendarDate> {
    std::size_t operator()(const norvalle::CalendarDate& date) const noexcept {
        return std::hash<std::int64_t>{}(date.dayNumber);
    }
};
