#pragma once

// A person's synced calendars, generated for benchmarks: a root folder holding "work" and
// "personal", each a vdir folder as vdirsyncer keeps a CalDAV server's calendar (its
// "displayname" and "color" files, one .ics file per event named by its UID). Every file
// is a whole calendar as servers write it, with its own Europe/Paris time zone and one
// event. The events are spread over four years around a fixed Monday: mostly single
// timed events, some whole-day and multi-day ones, a tenth weekly series (some on several
// week days, some ending on a day or after a count, some with excluded dates) and a few
// yearly birthdays. One count always gives the same files, about 4 KB each on average.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvalle::bench {

// The Monday the events are spread around, two years each side.
inline constexpr std::chrono::year_month_day syncedCalendarsAnchor{
    std::chrono::year{2024}, std::chrono::March, std::chrono::day{4}};
static_assert(std::chrono::weekday{std::chrono::local_days{syncedCalendarsAnchor}} ==
              std::chrono::Monday);

// One generated event as its file states it, in Paris wall time.
struct SyncedEvent {
    enum class Repeat { never, weekly, yearly };

    // "work" or "personal": the folder the file is in.
    std::string calendar;
    // The event's UID, which is also its file's name without ".ics".
    std::string uid;
    Repeat repeat = Repeat::never;
    // A whole-day event runs from midnight of its first day to midnight after its last.
    bool wholeDay = false;
    // The first occurrence.
    std::chrono::local_seconds start;
    std::chrono::local_seconds end;
    // A weekly series falls on these week days (the start's among them) until its count
    // of occurrences is reached or its last day has passed (neither: it never ends),
    // without the excluded starts.
    std::vector<std::chrono::weekday> weekDays;
    std::optional<int> count;
    std::optional<std::chrono::local_days> lastDay;
    std::vector<std::chrono::local_seconds> excluded;
};

struct SyncedCalendars {
    std::vector<SyncedEvent> events;
    // The size of all event files together.
    std::uintmax_t bytes = 0;
};

// Writes `count` events into "work" and "personal" under `root`, making the folders as
// needed; throws std::runtime_error when a file cannot be written.
SyncedCalendars writeSyncedCalendars(const std::filesystem::path& root, int count);

// Writes `count` more events beside them, the years a person's calendar has kept: single
// timed and whole-day events of 2012 to 2015, none repeating, with their own draws, so
// that the weeks around the anchor list as without them.
SyncedCalendars writePastOneOffs(const std::filesystem::path& root, int count);

} // namespace norvalle::bench
