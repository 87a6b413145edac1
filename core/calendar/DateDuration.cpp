/*
 * Reads, writes and totals durations of years, months, weeks and days. Parsing and printing share
 * one order of unit letters, and the totals work on unsigned-looking parts first and apply the
 * direction last. Parts are never carried into one another, so a text keeps its own units.
 */
#include "core/calendar/DateDuration.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/base/CoreError.hpp"
#include "core/calendar/TextPieces.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace norvalle {
namespace {

constexpr std::array<char, 4> unitLetters{'Y', 'M', 'W', 'D'};

// The order must match unitLetters: index 2 is 'W' there and weeks here. The caller makes sure
// that unit is below 4.
std::int64_t& component(DateDuration& duration, std::size_t unit) {
    std::array<std::int64_t*, 4> fields{&duration.years, &duration.months, &duration.weeks,
                                        &duration.days};
    return *fields[unit];
}

std::int64_t directed(std::int64_t total, bool isNegative) {
    // Clamped to a symmetric limit first, so the negation cannot overflow.
    const std::int64_t clamped = checked::clampCount(total);
    return isNegative ? -clamped : clamped;
}

} // namespace

DateDuration DateDuration::make(std::int64_t years, std::int64_t months, std::int64_t weeks,
                                std::int64_t days, bool isNegative) {
    return DateDuration{isNegative, years, months, weeks, days};
}

DateDuration DateDuration::parse(std::string_view text) {
    auto fail = [&] { return CoreError::invalidDuration(std::string(text)); };
    DateDuration duration;
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') {
        duration.isNegative = true;
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.front() != 'P') {
        throw fail();
    }
    rest.remove_prefix(1);

    // nextUnit is the lowest unit still allowed, and digitsStart is where the current number
    // begins.
    std::size_t nextUnit = 0;
    std::size_t digitsStart = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c >= '0' && c <= '9') {
            continue;
        }
        std::size_t unit = 0;
        while (unit < unitLetters.size() && unitLetters[unit] != c) {
            ++unit;
        }
        // The search ends at 4 for an unknown letter. A unit below nextUnit is repeated or out of
        // order: in P1M1Y the M sets nextUnit to 2, so Y at index 0 fails.
        if (unit == unitLetters.size() || unit < nextUnit) {
            throw fail();
        }
        auto number = textPieces::readDigits(rest.substr(digitsStart, i - digitsStart));
        if (!number) {
            throw fail();
        }
        component(duration, unit) = *number;
        nextUnit = unit + 1;
        digitsStart = i + 1;
    }
    // Digits left without a letter, as in P12, and a bare P with no part at all are both refused.
    if (digitsStart != rest.size() || nextUnit == 0) {
        throw fail();
    }
    return duration;
}

std::string DateDuration::description() const {
    std::string text = isNegative ? "-P" : "P";
    const std::size_t start = text.size();
    const std::array<std::int64_t, 3> leading{years, months, weeks};
    for (std::size_t unit = 0; unit < leading.size(); ++unit) {
        if (leading[unit] != 0) {
            text += std::to_string(leading[unit]) + unitLetters[unit];
        }
    }
    // A duration with no parts still prints P0D, because parse refuses a bare P.
    if (days != 0 || text.size() == start) {
        text += std::to_string(days) + 'D';
    }
    return text;
}

std::int64_t DateDuration::totalMonths() const {
    // Two years and three months give 2 × 12 + 3 = 27, or -27 when isNegative.
    return directed(checked::add(checked::multiply(years, 12), months), isNegative);
}

std::int64_t DateDuration::totalDays() const {
    return directed(checked::add(checked::multiply(weeks, 7), days), isNegative);
}

std::int64_t DateDuration::approximateDays() const {
    const auto wholeDays = static_cast<double>(checked::add(checked::multiply(weeks, 7), days));
    const double calendarDays =
        static_cast<double>(months) * 30.4375 + static_cast<double>(years) * 365.25;
    // Clamped before the conversion: a double beyond the 64-bit range has no integer value.
    const auto limit = static_cast<double>(checked::countLimit);
    const double x = std::clamp(wholeDays + calendarDays, -limit, limit);
    // One year and six months give 365.25 + 182.625 = 547.875, so 548.
    const auto rounded = static_cast<std::int64_t>(std::round(x));
    return isNegative ? -rounded : rounded;
}

} // namespace norvalle
