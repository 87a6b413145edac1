#pragma once

// Wall times at the two clock changes of 2025 in Paris and the moments they stand for,
// as a table the calendar store, the model's drops and the reminders are checked
// against: 02:30 on 30 March does not exist and reads forward to 03:00 (summer time);
// 02:30 on 26 October shows twice and reads as the first, still in summer time. A
// calendar file that writes the skipped 02:30 means 03:30 (RFC 5545: the offset before
// the gap).

#include "app/clock/Instant.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <chrono>
#include <cstdint>

namespace norvalle::parisClockChanges {

inline constexpr const char* zone = "Europe/Paris";

struct WallTimeCase {
    const char* label;
    const char* day;
    std::int64_t minutes; // the wall time, as minutes after midnight
    Instant moment;
    // The moment an event file that writes this wall time stands for.
    Instant fileMoment;

    CalendarDate date() const { return CalendarDate::parse(day); }
};

inline Instant utc(int year, unsigned month, unsigned day, int hour, int minute) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute};
}

inline const WallTimeCase cases[] = {
    {"02:30 on an ordinary night is in winter time", "2025-03-29", 150, utc(2025, 3, 29, 1, 30),
     utc(2025, 3, 29, 1, 30)},
    {"02:30 skipped in spring reads forward to 03:00", "2025-03-30", 150, utc(2025, 3, 30, 1, 0),
     utc(2025, 3, 30, 1, 30)},
    {"02:30 shown twice in autumn takes the first", "2025-10-26", 150, utc(2025, 10, 26, 0, 30),
     utc(2025, 10, 26, 0, 30)},
};

} // namespace norvalle::parisClockChanges
