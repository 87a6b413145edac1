#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EventStart.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvalle {

// An appointment of the planner's own calendar.
struct Event {
    std::string id;
    std::string title;
    std::optional<std::string> place;
    std::optional<std::string> note;
    bool allDay = false;
    CalendarDate startDate;
    // HH:MM texts of a timed event.
    std::optional<std::string> startTime;
    // The last day of an all-day event, the day of the end of a timed one.
    CalendarDate endDate;
    std::optional<std::string> endTime;
    // The time zone in which the times of a timed event are meant.
    std::optional<std::string> tz;
    // The id of this event's copy in a system calendar.
    std::optional<std::string> copyUid;

    // A title, an end not before the start, and times that agree with allDay.
    bool isValid() const;

    // The record for the event editor's values: the title and place trimmed (an
    // empty place is absent), the note as given, no copy. An all-day event ends no
    // earlier than its start day; a timed one lasts at least minimumMinutes and
    // carries timeZone.
    static Event fromEditor(std::string id, std::string_view title, std::string_view place,
                            std::optional<std::string> note, bool allDay, const EventStart& start,
                            const EventStart& end, std::string timeZone,
                            std::int64_t minimumMinutes);

    bool operator==(const Event& other) const;
};

constexpr auto jsonMembersOf(std::type_identity<Event>) {
    return std::tuple{
        jsonMember("id", &Event::id),
        jsonMember("title", &Event::title),
        jsonMember("place", &Event::place),
        jsonMember("note", &Event::note),
        jsonMember("allDay", &Event::allDay),
        jsonMember("startDate", &Event::startDate),
        jsonMember("startTime", &Event::startTime),
        jsonMember("endDate", &Event::endDate),
        jsonMember("endTime", &Event::endTime),
        jsonMember("tz", &Event::tz),
        jsonMember("copyUid", &Event::copyUid),
    };
}

JSONValue toJSON(const Event& event);
Event fromJSON(const JSONValue& json, std::type_identity<Event>);

} // namespace norvalle

template <> struct std::hash<norvalle::Event> {
    std::size_t operator()(const norvalle::Event& event) const;
};
