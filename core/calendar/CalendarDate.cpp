/*
 * Converts between calendar components, text and a single day number, and does date arithmetic on
 * top of that. Years are counted from March inside the conversions, which puts the leap day at the
 * end of the year, and are grouped into 400-year eras of equal length. Day steps work on the
 * number directly; month steps go through components() and back through dayNumberOf. Clamping at
 * each stage keeps extreme inputs at the limits instead of overflowing.
 */
#include "core/calendar/CalendarDate.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/base/CoreError.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/TextPieces.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Expects a value that is not negative; longer numbers are kept whole, so 12345 at width 4 stays
// "12345".
std::string padded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return digits;
}

// Day numbers of the year 0 March-based era start, as the civil algorithms use them.
constexpr std::int64_t epochShift = 719468;
// 400 years of 365 days plus 97 leap days.
constexpr std::int64_t daysPerEra = 146097;

} // namespace

// The month is tested first because daysInMonth answers 31 for a month that does not exist.
CalendarDate CalendarDate::fromComponents(std::int64_t year, std::int64_t month, std::int64_t day) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        throw CoreError::invalidDate(std::to_string(year) + "-" + std::to_string(month) + "-" +
                                     std::to_string(day));
    }
    return unchecked(year, month, day);
}

// A day past the month's end runs on: 30 February 2023 becomes 2 March 2023.
CalendarDate CalendarDate::unchecked(std::int64_t year, std::int64_t month, std::int64_t day) {
    return CalendarDate{dayNumberOf(year, month, day)};
}

CalendarDate CalendarDate::parse(std::string_view text) {
    auto fail = [&] { return CoreError::invalidDate(std::string(text)); };
    // YYYY-MM-DD: the digits are checked by readDigits.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        throw fail();
    }
    auto year = textPieces::readDigits(text.substr(0, 4));
    auto month = textPieces::readDigits(text.substr(5, 2));
    auto day = textPieces::readDigits(text.substr(8, 2));
    if (!year || !month || !day) {
        throw fail();
    }
    CalendarDate date;
    try {
        date = fromComponents(*year, *month, *day);
    } catch (const CoreError&) {
        // Replaces the error so that it carries the text as given, "2023-02-29", and not the
        // rebuilt numbers "2023-2-29".
        throw fail();
    }
    if (date < distantPast || date > distantFuture) {
        throw fail();
    }
    return date;
}

std::string CalendarDate::description() const {
    auto [year, month, day] = components();
    // The sign is set apart before padding, so year -5 reads "-0005".
    std::string yearText = year < 0 ? "-" + padded(-year, 4) : padded(year, 4);
    return yearText + "-" + padded(month, 2) + "-" + padded(day, 2);
}

CalendarDate::Components CalendarDate::components() const {
    // Day 0 gives z = 719468, era 4, day of era 135080, year of era 369 and day of year 306; that
    // is March-based month 10, day 1, hence 1970-01-01.
    const std::int64_t z = checked::clampDayNumber(dayNumber) + epochShift;
    const std::int64_t era = checked::floorDivide(z, daysPerEra);
    const std::int64_t doe = z - era * daysPerEra;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

std::int64_t CalendarDate::weekday() const {
    // Day 0 gives 3 + 1 = 4, Thursday; the floor modulo keeps earlier days in range, so day -4
    // gives 7, Sunday.
    return checked::floorModulo(checked::clampDayNumber(dayNumber) + 3, 7) + 1;
}

std::int64_t CalendarDate::dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Saturating throughout: the unchecked builder takes any numbers.
    using namespace checked;
    const std::int64_t y = month <= 2 ? subtract(year, 1) : year;
    const std::int64_t era = floorDivide(y, 400);
    const std::int64_t yoe = floorModulo(y, 400);
    const std::int64_t mp = month > 2 ? subtract(month, 3) : add(month, 9);
    // One is taken off because `day` counts from 1: for 1 January, 306 - 1 + 1 = 306.
    const std::int64_t doy = subtract(add(multiply(153, mp), 2) / 5, 1);
    const std::int64_t doe = add(yoe * 365 + yoe / 4 - yoe / 100, add(doy, day));
    return clampDayNumber(subtract(add(multiply(era, daysPerEra), doe), epochShift));
}

std::int64_t CalendarDate::daysInMonth(std::int64_t year, std::int64_t month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isLeapYear(year) ? 29 : 28;
    default:
        return 31;
    }
}

bool CalendarDate::isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

CalendarDate CalendarDate::addingDays(std::int64_t days) const {
    return CalendarDate{
        checked::clampDayNumber(checked::clampDayNumber(dayNumber) + checked::clampCount(days))};
}

std::int64_t CalendarDate::daysSince(CalendarDate other) const {
    return checked::clampDayNumber(dayNumber) - checked::clampDayNumber(other.dayNumber);
}

CalendarDate CalendarDate::addingMonths(std::int64_t months) const {
    // Within the limits, year × 12 + months stays far inside 64 bits.
    auto [year, month, day] = components();
    // Months are counted from zero so that floor division finds the year: January 2024 less one
    // month is 24287, giving year 2023 and month 12.
    const std::int64_t t = year * 12 + (month - 1) + checked::clampCount(months);
    const std::int64_t newYear = checked::floorDivide(t, 12);
    const std::int64_t newMonth = t - 12 * newYear + 1;
    // 31 January 2024 plus one month is 29 February; the lost days do not return in later steps.
    return unchecked(newYear, newMonth, std::min(day, daysInMonth(newYear, newMonth)));
}

CalendarDate CalendarDate::addingYears(std::int64_t years) const {
    return addingMonths(checked::multiply(years, 12));
}

CalendarDate CalendarDate::adding(const DateDuration& duration) const {
    // The order affects the result: 30 January 2023 plus one month and one day is 1 March, whereas
    // adding the day first would give 28 February.
    return addingMonths(duration.totalMonths()).addingDays(duration.totalDays());
}

} // namespace norvalle
