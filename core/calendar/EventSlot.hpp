#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <tuple>
#include <type_traits>

namespace norvalle {

// Start and end of an event as minutes after midnight of one day, and the rules
// that turn pointer positions in the hour grid into such minutes. The grid's hours
// run from startHour to endHour (whole hours). Pointer positions are minutes as
// doubles; a value that is not finite counts as 0, and a step below 1 minute
// counts as 1.
struct EventSlot {
    std::int64_t from = 0;
    std::int64_t to = 0;

    // The start of a new event of `length` minutes clicked at `minutes`: the half
    // hour under the pointer, within the hours.
    static std::int64_t clickStart(std::int64_t startHour, std::int64_t endHour,
                                   std::int64_t length, double minutes);
    // As clickStart with the pointer snapped to the nearest step.
    static std::int64_t snappedStart(std::int64_t startHour, std::int64_t endHour,
                                     std::int64_t length, std::int64_t step, double minutes);
    // Where something held `grabOffset` minutes below its top starts when dropped.
    static std::int64_t dropStart(std::int64_t startHour, std::int64_t endHour, std::int64_t length,
                                  std::int64_t step, double minutes, double grabOffset);
    // How far below the event's start the pointer grabbed it; 0 outside the event.
    static double grabOffset(std::int64_t start, std::int64_t length, double minutes);
    // The range selected by dragging over empty grid: at least one step, within
    // the hours.
    static EventSlot dragRange(std::int64_t startHour, std::int64_t endHour, std::int64_t step,
                               double pressMinutes, double currentMinutes);
    // An event dragged vertically by `delta` minutes: it keeps its length, stays
    // within the hours and ends by midnight (a long event then ends at midnight and
    // may start before the first hour).
    static EventSlot moved(std::int64_t start, std::int64_t length, std::int64_t startHour,
                           std::int64_t endHour, std::int64_t step, double delta);
    // The end of an event whose bottom edge is dragged to `minutes`.
    static std::int64_t resizedEnd(std::int64_t start, std::int64_t step, double minutes);

    bool operator==(const EventSlot&) const = default;
};

constexpr auto jsonMembersOf(std::type_identity<EventSlot>) {
    return std::tuple{
        jsonMember("from", &EventSlot::from),
        jsonMember("to", &EventSlot::to),
    };
}

JSONValue toJSON(const EventSlot& slot);
EventSlot fromJSON(const JSONValue& json, std::type_identity<EventSlot>);

} // namespace norvalle
