#pragma once

#include "app/storage/FaultCause.hpp"

#include <string>

namespace norvalle {

// Why calendar writes (a copy, a move, a removal) wait, in the terms the window tells a
// user: a calendar's folder that did not take a write, and why; or a calendar that could
// not be reached, or is no longer there, for the writes queued for it.
struct CalendarWriteFault {
    enum class Kind {
        refused, // the folder refused the write, for `cause`
        away,    // the calendar's place could not be looked at (a drive or share away)
        gone,    // the calendar is not there in a folder that lists
    };

    FaultCause cause = FaultCause::unreadable;
    // The calendar's folder (its identifier).
    std::string folder;
    Kind kind = Kind::refused;

    bool operator==(const CalendarWriteFault&) const = default;

    // The fault of a write into `folder` that failed with `systemErrno` (0: none named).
    static CalendarWriteFault of(int systemErrno, std::string folder) {
        return {faultCauseOfErrno(systemErrno).value_or(FaultCause::unreadable), std::move(folder),
                Kind::refused};
    }
    static CalendarWriteFault away(std::string calendarId) {
        return {FaultCause::unreadable, std::move(calendarId), Kind::away};
    }
    static CalendarWriteFault gone(std::string calendarId) {
        return {FaultCause::unreadable, std::move(calendarId), Kind::gone};
    }
};

} // namespace norvalle
