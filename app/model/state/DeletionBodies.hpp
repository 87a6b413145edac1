#pragma once

#include "app/model/state/Commit.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <string>
#include <vector>

// Commit bodies that delete things, contacts and groups. Each takes the model's today
// (its day override when one is set), so that one deletion never mixes two days.
namespace norvalle::DeletionBodies {

// Deletes, with their tombstones, the own events of the things' open appointments on
// `today` or later (an appointment already past keeps its event).
void deleteOpenAppointmentEvents(GlobalState& state, const std::vector<std::string>& thingIds,
                                 CalendarDate today, const std::string& stamp,
                                 const std::string& deviceId);

// The thing with its occurrences, anchors and coming appointment events.
Commit::Body thingDeletion(std::string trackerId, CalendarDate today);

// How a contact or a group is deleted with its things and memberships (deleteContact
// or deleteGroup of the record edits).
using DeletionRule = void (*)(GlobalState&, const std::string& id, const std::string& stamp,
                              const std::string& deviceId);

// The contact or group `id` by `rule`, after the coming appointment events of the
// things it takes with it (`thingIds`, found by the caller).
Commit::Body contactOrGroupDeletion(std::vector<std::string> thingIds, CalendarDate today,
                                    std::string id, DeletionRule rule);

} // namespace norvalle::DeletionBodies
