#pragma once

// The commit body that records the calendar uids of booked occurrences.

#include "app/model/state/Commit.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

// Occurrence identifier and the uid of its booking event (none clears it).
using CalendarUid = std::pair<std::string, std::optional<std::string>>;

// Rewrites each named occurrence record whose calendarEventUid differs from its uid;
// records that are gone or already carry it are left alone.
Commit::Body storeCalendarUids(std::vector<CalendarUid> uids);

// Whether the state's record of the occurrence exists and carries another uid.
bool calendarUidDiffers(const GlobalState& state, const std::string& occurrenceId,
                        const std::optional<std::string>& uid);

} // namespace norvalle
