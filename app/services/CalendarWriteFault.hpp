#pragma once

#include "app/storage/FaultCause.hpp"

#include <string>

namespace norvalle {

// A calendar's folder that did not take a write (a copy, a move, a removal), and why, in
// the terms the window tells a user.
struct CalendarWriteFault {
    FaultCause cause = FaultCause::unreadable;
    std::string folder;

    bool operator==(const CalendarWriteFault&) const = default;

    // The fault of a write into `folder` that failed with `systemErrno` (0: none named).
    static CalendarWriteFault of(int systemErrno, std::string folder) {
        return {faultCauseOfErrno(systemErrno).value_or(FaultCause::unreadable), std::move(folder)};
    }
};

} // namespace norvalle
