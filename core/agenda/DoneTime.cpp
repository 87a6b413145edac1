/*
 * Builds the list of recent completions as plain DoneTime values and converts a single one to and
 * from JSON. Both doneTimes overloads feed the things' views, in the order given, to a
 * DoneTimeGathering, which filters and sorts them, and then unpack its packed result.
 */
#include "core/agenda/DoneTime.hpp"

#include "core/agenda/DoneTimeGathering.hpp"
#include "core/calendar/DateJSON.hpp"

#include <utility>

namespace norvalle {

namespace Engine {

std::vector<DoneTime> doneTimes(const std::vector<ListedThing>& things, CalendarDate today) {
    DoneTimeGathering gathering(today);
    for (const ListedThing& thing : things) {
        gathering.add(thing.view());
    }
    // newestFirst gives the gathered texts away and so can only be called on an rvalue.
    return std::move(gathering).newestFirst().values();
}

std::vector<DoneTime> doneTimes(const std::vector<const ListedThing*>& things, CalendarDate today) {
    DoneTimeGathering gathering(today);
    // The pointers are dereferenced unchecked, so none may be null.
    for (const ListedThing* thing : things) {
        gathering.add(thing->view());
    }
    return std::move(gathering).newestFirst().values();
}

} // namespace Engine

JSONValue toJSON(const DoneTime& doneTime) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", doneTime.id);
    setMember(json, "trackerId", doneTime.trackerId);
    setMember(json, "day", doneTime.day);
    setMember(json, "isPresumed", doneTime.isPresumed);
    return json;
}

DoneTime fromJSON(const JSONValue& json, std::type_identity<DoneTime>) {
    return {requiredMember<std::string>(json, "id"), requiredMember<std::string>(json, "trackerId"),
            requiredMember<CalendarDate>(json, "day"), requiredMember<bool>(json, "isPresumed")};
}

} // namespace norvalle
