#pragma once

// The identity of the event editor's sheet, by which the window tells one opening from
// another.

#include "app/model/state/ModelRecords.hpp"

#include <string>

namespace norvalle {

// "edit-" and the event's id; or "new-", the day, the start's minute of the day and
// the length, joined by hyphens ("new-2025-05-01-570-60").
std::string eventSheetId(const EventSheet& sheet);

} // namespace norvalle
