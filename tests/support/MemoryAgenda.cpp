/*
 * Plays a calendar store in memory for the copy pass. Each of write, move, remove and find first
 * adds a line to `calls`, so refused and failing calls are recorded too, then applies the switches
 * the test set, and only then touches `events`. Entries are keyed by local id and carry the time
 * of their last change, taken from `clock`.
 */
#include "tests/support/MemoryAgenda.hpp"

#include "core/calendar/TimeOfDay.hpp"

namespace norvalle {

namespace {

// Writes an absent value as "-", so a lookup by local id alone reads "find(local-1,-,-)" in
// `calls`.
std::string shown(const std::optional<std::string>& text) {
    return text.value_or("-");
}

} // namespace

std::optional<CopyPass::Written> MemoryAgenda::write(const Event& event,
                                                     const std::string& calendarId) {
    calls.push_back("write(" + event.id + "," + calendarId + ")");
    if (!access || writeFails || !calendars.contains(calendarId)) {
        return std::nullopt;
    }
    // Counted only once the write is accepted, so refused writes leave no gap: the first two
    // copies are "local-1" and "local-2", with "uid-1" and "uid-2" when uids are given.
    ++written_;
    std::string localId = "local-" + std::to_string(written_);
    std::optional<std::string> uid;
    if (givesUids) {
        uid = "uid-" + std::to_string(written_);
    }
    Stored stored{localId, uid, calendarId, event.startDate, std::nullopt, 0, 0, clock};
    std::optional<std::int64_t> start =
        event.startTime ? parseTimeOfDay(*event.startTime) : std::nullopt;
    std::optional<std::int64_t> end = event.endTime ? parseTimeOfDay(*event.endTime) : std::nullopt;
    // A timed copy needs both times to parse; otherwise it is stored without a time, with its span
    // in days.
    if (!event.allDay && start && end) {
        stored.time = event.startTime;
        // Counting the days in minutes keeps the length right past midnight: 23:30 to 00:30 the
        // next day is 1440 + 30 - 1410 = 60.
        stored.lengthMinutes =
            (event.endDate.dayNumber * 1440 + *end) - (event.startDate.dayNumber * 1440 + *start);
    } else {
        stored.spanDays = event.endDate.daysSince(event.startDate);
    }
    events[localId] = stored;
    return CopyPass::Written{localId, uid, calendarId};
}

bool MemoryAgenda::move(const std::string& localId, CalendarDate date,
                        const std::optional<std::string>& time) {
    calls.push_back("move(" + localId + "," + date.description() + "," + shown(time) + ")");
    auto found = events.find(localId);
    if (!access || moveFails || found == events.end()) {
        return false;
    }
    found->second.date = date;
    // A missing time, or one that does not parse, leaves the copy without a time. The stored
    // length and span stay as they were.
    found->second.time = time && parseTimeOfDay(*time) ? time : std::nullopt;
    found->second.modifiedAt = clock;
    return true;
}

void MemoryAgenda::remove(const std::string& localId) {
    calls.push_back("remove(" + localId + ")");
    // Checked before access, so the error is thrown even when access is off. Without access the
    // removal quietly does nothing.
    if (removeErrors) {
        throw SystemAgendaError("the calendar store refused the removal");
    }
    if (access) {
        events.erase(localId);
    }
}

CopyPass::Found MemoryAgenda::find(const std::optional<std::string>& localId,
                                   const std::optional<std::string>& uid,
                                   const std::optional<std::string>& calendarId) {
    calls.push_back("find(" + shown(localId) + "," + shown(uid) + "," + shown(calendarId) + ")");
    if (findErrors) {
        throw SystemAgendaError("the calendar store could not be read");
    }
    if (!access) {
        return {};
    }
    const Stored* hit = nullptr;
    // The local id wins; the uid is tried only when that finds nothing, and the first entry that
    // carries it is taken.
    if (localId && events.contains(*localId)) {
        hit = &events.at(*localId);
    }
    for (const auto& entry : events) {
        if (hit == nullptr && uid && entry.second.uid == uid) {
            hit = &entry.second;
        }
    }
    CopyPass::Found found;
    // The calendar of a found copy outweighs the one asked for, which serves only when there is no
    // copy. A copy is returned even if its calendar is not in `calendars`.
    std::optional<std::string> calendar = hit ? std::optional(hit->calendarId) : calendarId;
    found.calendarVisible = calendar && calendars.contains(*calendar);
    if (hit != nullptr) {
        found.copy = CopyPass::Copy{hit->localId, hit->uid,  hit->calendarId,
                                    hit->date,    hit->time, hit->modifiedAt};
    }
    return found;
}

// Puts an entry in directly, past the access and calendar checks and without a line in `calls`. An
// entry with the same local id is replaced, and the returned reference lets the test adjust the
// stored one.
MemoryAgenda::Stored& MemoryAgenda::place(std::string localId, std::optional<std::string> uid,
                                          std::string calendarId, CalendarDate date,
                                          std::optional<std::string> time,
                                          std::optional<std::string> modifiedAt) {
    Stored stored{localId, std::move(uid),       std::move(calendarId), date, std::move(time), 60,
                  0,       std::move(modifiedAt)};
    return events[localId] = std::move(stored);
}

} // namespace norvalle
