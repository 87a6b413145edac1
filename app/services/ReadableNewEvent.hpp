#pragma once

// A new event file the store's own reader takes back whole.

#include "app/clock/DayBridge.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/IcsEvent.hpp"

#include <string>

namespace norvalle {

// The new event file of `event` under `uid` (as IcsEvent::make), its texts cut where the
// file would pass the size the reader takes (VdirFolders::maximumEventTextSize): the
// longest of the notes, the title and the place loses its end, at a character boundary,
// until the file fits. `event` keeps the texts as written. Why: a file the reader skips
// reads as an event that is not there.
IcsEvent readableNewEvent(const std::string& uid, StoreEvent& event, const DayBridge& zone);

} // namespace norvalle
