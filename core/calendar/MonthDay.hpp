#pragma once

#include "core/base/HashCombine.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace norvalle {

// A day of the year without a year. February has 28 days here: February 29 is
// not a month-day.
struct MonthDay {
    std::int64_t month = 1;
    std::int64_t day = 1;

    // Validated: CoreError::invalidDate carrying the numbers ("2-29").
    static MonthDay make(std::int64_t month, std::int64_t day);
    // Reads MM-DD, ignoring empty pieces around the "-" and taking a "+" sign;
    // CoreError::invalidDate carrying the text when the shape is wrong.
    static MonthDay parse(std::string_view text);

    // MM-DD.
    std::string description() const;

    bool operator==(const MonthDay&) const = default;
};

} // namespace norvalle

template <> struct std::hash<norvalle::MonthDay> {
    std::size_t operator()(const norvalle::MonthDay& monthDay) const noexcept {
        std::size_t seed = 0;
        norvalle::hashCombine(seed, monthDay.month);
        norvalle::hashCombine(seed, monthDay.day);
        return seed;
    }
};
