#pragma once

#include "core/agenda/AgendaBand.hpp"
#include "core/agenda/BandThing.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"

#include <string>
#include <vector>

namespace norvalle::Engine {

// The bands of the run of days from…to (inclusive), every row 0: first the
// current band of each id of bandIds (its window, or its late marker when
// overdue), then the windows to come of every thing. viewStart is the first day
// of the whole period on screen; a late marker is never placed before it.
std::vector<AgendaBand> bands(const std::vector<BandThing>& things,
                              const std::vector<std::string>& bandIds, CalendarDate today,
                              CalendarDate from, CalendarDate to, CalendarDate viewStart);

// The same bands with rows packed for the run's day count.
std::vector<AgendaBand> bandRows(const std::vector<BandThing>& things,
                                 const std::vector<std::string>& bandIds, CalendarDate today,
                                 CalendarDate from, CalendarDate to, CalendarDate viewStart);

// The bands with rows from raw engine inputs: cycles, lists and windows to come
// are computed here. An input the engine refuses gives no band.
std::vector<AgendaBand> bands(const std::vector<EngineInput>& inputs, CalendarDate from,
                              CalendarDate to, CalendarDate viewStart);

} // namespace norvalle::Engine
