#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/ListedThing.hpp"
#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// One completion of the last twelve months: a recorded one (the occurrence's id)
// or the one the engine presumes ("presumed-" and the tracker id).
struct DoneTime {
    std::string id;
    std::string trackerId;
    CalendarDate day;
    bool isPresumed = false;

    bool operator==(const DoneTime&) const = default;
};

JSONValue toJSON(const DoneTime& doneTime);
DoneTime fromJSON(const JSONValue& json, std::type_identity<DoneTime>);

namespace Engine {

// The completions later than twelve months before today, newest first; on one
// day in the order of the things given, a thing's presumed completion after its
// recorded ones. Recorded completions after today are left out, presumed ones
// are not.
std::vector<DoneTime> doneTimes(const std::vector<ListedThing>& things, CalendarDate today);
std::vector<DoneTime> doneTimes(const std::vector<const ListedThing*>& things, CalendarDate today);

} // namespace Engine

} // namespace norvalle
