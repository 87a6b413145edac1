#pragma once

#include "core/base/HashCombine.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace norvalle {

// A calendar duration as people state it. Components are kept exactly as built,
// never normalised: one week and seven days are different values. The direction
// lives in isNegative; components read from text are never negative. Totals
// saturate at the count limit of core/calendar/CheckedArithmetic.hpp.
struct DateDuration {
    bool isNegative = false;
    std::int64_t years = 0;
    std::int64_t months = 0;
    std::int64_t weeks = 0;
    std::int64_t days = 0;

    static DateDuration make(std::int64_t years, std::int64_t months, std::int64_t weeks,
                             std::int64_t days, bool isNegative = false);
    // Reads [-]P[nY][nM][nW][nD]; CoreError::invalidDuration carrying the text.
    static DateDuration parse(std::string_view text);

    std::string description() const;

    // years × 12 + months, negated when isNegative.
    std::int64_t totalMonths() const;
    // weeks × 7 + days, negated when isNegative; years and months are not included.
    std::int64_t totalDays() const;
    // The length in days with a month of 30.4375 days and a year of 365.25 days,
    // rounded half away from zero.
    std::int64_t approximateDays() const;

    bool operator==(const DateDuration&) const = default;
};

} // namespace norvalle

template <> struct std::hash<norvalle::DateDuration> {
    std::size_t operator()(const norvalle::DateDuration& duration) const noexcept {
        std::size_t seed = 0;
        norvalle::hashCombine(seed, duration.isNegative);
        norvalle::hashCombine(seed, duration.years);
        norvalle::hashCombine(seed, duration.months);
        norvalle::hashCombine(seed, duration.weeks);
        norvalle::hashCombine(seed, duration.days);
        return seed;
    }
};
