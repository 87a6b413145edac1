/*
 * Gives an agenda band its identity string and converts it to JSON and back. Both conversions use
 * the same eleven member names and treat lateSince and projectedDue as optional, so a change to
 * one needs its match in the other.
 */
#include "core/agenda/AgendaBand.hpp"

#include "core/calendar/DateJSON.hpp"

namespace norvalle {

std::string AgendaBand::key() const {
    // One thing can have several projected bands in a view, and the due day tells them apart.
    if (!projectedDue) {
        return trackerId;
    }
    return trackerId + "-" + projectedDue->description();
}

JSONValue toJSON(const AgendaBand& band) {
    JSONValue object = JSONValue::object();
    setMember(object, "trackerId", band.trackerId);
    setMember(object, "style", band.style);
    setMember(object, "first", band.first);
    setMember(object, "last", band.last);
    setMember(object, "continuesBefore", band.continuesBefore);
    setMember(object, "continuesAfter", band.continuesAfter);
    setMember(object, "isSoon", band.isSoon);
    setMember(object, "isBookmarked", band.isBookmarked);
    setOptionalMember(object, "lateSince", band.lateSince);
    setMember(object, "row", band.row);
    setOptionalMember(object, "projectedDue", band.projectedDue);
    return object;
}

AgendaBand fromJSON(const JSONValue& json, std::type_identity<AgendaBand>) {
    // The values fill the struct by position, so they must keep its declaration order: first and
    // last swapped would still compile.
    return {requiredMember<std::string>(json, "trackerId"),
            requiredMember<AgendaBand::Style>(json, "style"),
            requiredMember<std::int64_t>(json, "first"),
            requiredMember<std::int64_t>(json, "last"),
            requiredMember<bool>(json, "continuesBefore"),
            requiredMember<bool>(json, "continuesAfter"),
            requiredMember<bool>(json, "isSoon"),
            requiredMember<bool>(json, "isBookmarked"),
            optionalMember<CalendarDate>(json, "lateSince"),
            requiredMember<std::int64_t>(json, "row"),
            optionalMember<CalendarDate>(json, "projectedDue")};
}

} // namespace norvalle
