#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Rule.hpp"
#include "core/calendar/TrackerState.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace norvalle {

// One thing the user keeps coming back to. Its member table (TrackerJSON.hpp) gives
// its JSON form, equality and hashing.
struct Tracker {
    std::string id;
    std::optional<std::string> entryId;
    std::string title;
    std::string category;
    std::optional<std::string> contactId;
    std::optional<std::string> groupId;
    std::optional<std::string> forWhom;
    CalendarDate startDate;
    TrackerState state = TrackerState::active;
    Rule rule;
    // Days before the due date the thing becomes actionable; derived when absent.
    std::optional<int64_t> leadTimeDays;
    std::optional<std::string> note;

    // Texts compare under canonical equivalence, every other field exactly.
    bool operator==(const Tracker& other) const;
};

} // namespace norvalle

template <> struct std::hash<norvalle::Tracker> {
    std::size_t operator()(const norvalle::Tracker& tracker) const noexcept;
};
