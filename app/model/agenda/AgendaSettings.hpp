#pragma once

#include "core/records/GlobalState.hpp"
#include "core/records/WeekHours.hpp"

#include <optional>
#include <string>

// The synchronised setting the agenda reads: the week grid's hours.
namespace norvalle::AgendaSettings {

// The hours of "agenda.weekHours" when its text reads as week hours with
// 0 <= start < end < 24; `fallback` (the slot rules' hours) otherwise.
WeekHours weekHours(const GlobalState& state, const WeekHours& fallback);

} // namespace norvalle::AgendaSettings
