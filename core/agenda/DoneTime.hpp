#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/ListedThing.hpp"
#include "core/records/JSONValue.hpp"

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

// Appends the thing's completions that doneTimes keeps: its recorded ones in
// their order, then its presumed one.
void appendDoneTimes(const ListedThing::View& thing, CalendarDate today,
                     std::vector<DoneTime>& times);
// The times at the indices in order newest first, in the order of the indices on
// one day; an index may come more than once.
std::vector<DoneTime> newestFirst(const std::vector<DoneTime>& times,
                                  const std::vector<std::size_t>& order);

} // namespace Engine

} // namespace norvalle
