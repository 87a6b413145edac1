#pragma once

#include "app/clock/WallTime.hpp"
#include "app/presentation/WeeklyEvent.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/records/Contact.hpp"
#include "core/records/GroupMember.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The built-in demonstration data ("demo" resource): contacts, things with their
// cycles, anchor dates and a typical week of events, every day counted from today and
// every title in the interface language.

namespace norvalle {

struct DemoData {
    std::vector<Contact> contacts;
    // One per (contact, group), in contact order, then group order.
    std::vector<GroupMember> members;
    std::vector<Tracker> trackers;
    // Every demo thing's occurrences, "<thing id>-<position>"; an empty list for none.
    std::map<std::string, std::vector<Occurrence>> occurrences;
    std::map<std::string, CalendarDate> anchors;
    std::vector<WeeklyEvent> weeklyAgenda;

    bool isEmpty() const { return trackers.empty() && weeklyAgenda.empty() && contacts.empty(); }

    // Reads the resource file. Never fails: a file that is missing, unreadable or does
    // not decode (invalid JSON, a required key missing, a value of another kind) gives
    // the empty data, silently. An event whose start or end does not read as a time
    // of day is left out alone. Texts take the language's text, else the fallback
    // list's, with its spacing rule; the empty text when none is there.
    static DemoData load(const std::filesystem::path& file, CalendarDate today,
                         std::string_view language);
};

} // namespace norvalle
