#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Status.hpp"
#include "core/calendar/Urgency.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace norvalle {

// The engine's verdict on one thing on one day.
//
// Sorting things into the agenda's lists reads a few fields of many cycles
// many times over; those fields come first, so that they share a cache line.
// The JSON form and hashing follow the member table (CycleJSON.hpp), which names
// every field, and not this order.
struct Cycle {
    Status status = Status::scheduled;
    std::optional<Urgency> urgency;
    // A snooze is in force today.
    bool snoozed = false;
    bool bookmarked = false;
    // The booking window was moved up to the last closing day.
    bool bookNow = false;
    // Computed as if a past appointment had been kept.
    bool presumedDone = false;
    // The day the user is next asked to act; urgency counts from it.
    std::optional<CalendarDate> actionDate;
    // For a seasonal schedule, the last day of the season.
    std::optional<CalendarDate> dueDate;
    std::optional<CalendarDate> appointmentDate;
    std::string trackerId;
    // The first actionable day (the booking window opens).
    std::optional<CalendarDate> bookFrom;
    // The last day on which acting is still on time.
    std::optional<CalendarDate> momentEnd;
    std::optional<int64_t> leadTimeDays;
    std::optional<CalendarDate> seasonStart;
    std::optional<std::string> appointmentTime;
    std::optional<std::string> appointmentPlace;
    // Copied from the open occurrence whether or not still in force.
    std::optional<CalendarDate> snoozedUntil;
    std::optional<CalendarDate> presumedDoneOn;
    std::optional<CalendarDate> lastDoneOn;

    // A cycle with every optional field absent and every flag false.
    static Cycle make(std::string trackerId, Status status);

    // `momentEnd` while overdue, otherwise absent.
    std::optional<CalendarDate> lateSince() const;
    // Actionable and not snoozed, or waiting for the user's input.
    bool needsAction() const;
    // Overdue and not snoozed.
    bool isLate() const;

    // Every field exactly, texts included.
    bool operator==(const Cycle&) const = default;
};

} // namespace norvalle

template <> struct std::hash<norvalle::Cycle> {
    std::size_t operator()(const norvalle::Cycle& cycle) const noexcept;
};
