#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Rule.hpp"

#include <optional>
#include <string>

namespace norvalle {

// A thing to add, as the thing form hands it over.
struct NewTracker {
    // The catalogue entry the thing was made from: the prefix of its id and its entryId.
    std::optional<std::string> suggestionId;
    std::string title;
    std::string category;
    std::optional<std::string> contactId;
    std::optional<std::string> groupId;
    Rule rule;
    // Recorded as a past completion right after the thing is added.
    std::optional<CalendarDate> lastDone;
    // Stored as the thing's first anchor.
    std::optional<CalendarDate> dueDate;
    std::optional<std::string> note;
};

} // namespace norvalle
