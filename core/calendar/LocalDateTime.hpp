#pragma once

#include "core/base/HashCombine.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace norvalle {

// A minute of local wall-clock time, ordered by date and then by minute.
struct LocalDateTime {
    CalendarDate date;
    std::int64_t minutes = 0; // after midnight, 0 to 1439

    // Reads YYYY-MM-DDTHH:MM. CoreError::invalidDate carries the whole text when
    // the shape or the time is wrong, and only the date piece when the date is.
    static LocalDateTime parse(std::string_view text);

    std::string description() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

} // namespace norvalle

template <> struct std::hash<norvalle::LocalDateTime> {
    std::size_t operator()(const norvalle::LocalDateTime& dateTime) const noexcept {
        std::size_t seed = 0;
        norvalle::hashCombine(seed, dateTime.date);
        norvalle::hashCombine(seed, dateTime.minutes);
        return seed;
    }
};
