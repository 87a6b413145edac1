#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvalle {

// A time of day as minutes since the start of a local day: 0 ... 1439 for every value
// the reader or the day bridge makes. Stored only as its text ("09:30"). The reader
// here is the lenient one of the interface and of stored times ("9:5" is 09:05); the
// core's parseTimeOfDay is the strict reader of fixed formats.
struct WallTime {
    std::int64_t minutes = 0;

    // Two-digit hours and minutes. Not wrapped: 1440 is "24:00", 1530 "25:30". A
    // negative value is written as "-" and the text of its size.
    std::string text() const;

    // Hours and minutes split at ":" (empty pieces dropped, so "9::30" reads as
    // 9:30), each an optional sign and ASCII digits, the hour 0 ... 23 and the
    // minute 0 ... 59; nothing for any other text or none.
    static std::optional<WallTime> read(std::optional<std::string_view> text);

    bool operator==(const WallTime&) const = default;
};

} // namespace norvalle

template <> struct std::hash<norvalle::WallTime> {
    std::size_t operator()(const norvalle::WallTime& time) const {
        return std::hash<std::int64_t>{}(time.minutes);
    }
};
