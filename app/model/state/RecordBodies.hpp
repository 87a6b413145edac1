#pragma once

#include "app/model/state/Commit.hpp"
#include "core/bookings/BookingEvents.hpp"

#include <map>
#include <optional>
#include <string>

// Commit bodies that write the records of one operation.
namespace norvalle::RecordBodies {

// The writes of one engine action on a thing: its occurrences become exactly those of
// `changes` (the others deleted, new or changed ones written, equal ones untouched),
// then each own event of `changes.events` is written unless an equal one is stored,
// then each of `changes.deleted` that is stored is deleted with its tombstone.
Commit::Body actionChanges(std::string trackerId, BookingEvents::Changes changes);

// The lines actionChanges reads and writes, given the thing's occurrences as the state
// holds them (`stored`, as the thing index gives them): theirs, those of `changes`
// and the own events it names. None when a stored occurrence is not kept under its own
// identifier, as the thing's record, as only a walk of every occurrence would then
// find all of the thing's.
std::optional<LineKeys> actionScope(const GlobalState& state, const std::string& trackerId,
                                    const std::vector<Occurrence>& stored,
                                    const BookingEvents::Changes& changes);

// Records the copy uids that the calendar-copy pass reported (own-event identifier to
// uid); identifiers without an own event are skipped. Scoped over those own events.
Commit::ScopedBody copyUids(std::map<std::string, std::string> uids);

// One setting set to a text, or deleted with its tombstone when there is none. Scoped
// over that setting.
Commit::ScopedBody setting(std::string key, std::optional<std::string> text);

} // namespace norvalle::RecordBodies
