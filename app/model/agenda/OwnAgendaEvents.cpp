/*
 * Merges the user's own events into the days of calendar events. `add` first drops the calendar
 * copies that no longer stand where their own events do, then keeps the own events that overlap
 * the range, leaves out those still shown through a copy, and cuts the rest into one piece a day.
 * The order matters: the remaining copies are read from `shown` after the drop, so an own event is
 * not held back by a copy that has just been removed.
 */
#include "app/model/agenda/OwnAgendaEvents.hpp"

#include "app/presentation/ColorTokens.hpp"
#include "app/services/CalendarService.hpp"
#include "core/bookings/BookingDisplay.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace norvalle::OwnAgendaEvents {
namespace {

using std::chrono::seconds;

// The petrol of the light scheme, as "#rrggbb".
std::string ownColor() {
    const SRGB colour = ColorTokens::petrol.light;
    std::string text = "#";
    for (const double channel : {colour.red, colour.green, colour.blue}) {
        // The clamp keeps the value within two hexadecimal digits, so both indexes stay in 0 to
        // 15. A channel of 0.5 rounds to 128, written "80".
        const long value = std::lround(std::clamp(channel, 0.0, 1.0) * 255); // [0, 255]
        constexpr char digits[] = "0123456789abcdef";
        text += digits[value / 16];
        text += digits[value % 16];
    }
    return text;
}

// Fills what a piece and a whole event share; the id, day and minutes are left to the caller. The
// occurrence's start and end are those of the whole span, even in a piece of one day.
AgendaEvent common(const Event& event, const OwnEventTimes::Span& span) {
    AgendaEvent shown;
    shown.title = event.title;
    shown.isAllDay = event.allDay;
    shown.calendarColor = ownColor();
    shown.eventIdentifier = event.id;
    shown.occurrenceStart = span.start;
    shown.occurrenceEnd = span.end;
    shown.location = event.place;
    shown.calendarId = calendarId;
    shown.isEditable = true;
    shown.isRecurring = false;
    return shown;
}

// `event` points into the map given to `add`, so a Kept is good only while that map stands
// unchanged.
struct Kept {
    const Event* event;
    OwnEventTimes::Span span;
};

// The calendar events' identifiers and external identifiers.
struct ShownKeys {
    std::set<std::string> identifiers;
    std::set<std::string> externalIds;
};

ShownKeys keysOf(const EventsByDay& shown) {
    ShownKeys keys;
    for (const auto& [day, events] : shown)
        for (const AgendaEvent& event : events) {
            keys.identifiers.insert(event.eventIdentifier);
            if (event.externalId)
                keys.externalIds.insert(*event.externalId);
        }
    return keys;
}

// Either key is enough: the link's local identifier among the shown identifiers, or the event's
// copy uid among the external ones. The second works for an event without a link.
bool shownThroughCopy(const Event& event, const CopyPass::Links& copyLinks, const ShownKeys& keys) {
    auto link = copyLinks.find(event.id);
    if (link != copyLinks.end() && link->second.localId &&
        keys.identifiers.contains(*link->second.localId))
        return true;
    return event.copyUid && keys.externalIds.contains(*event.copyUid);
}

// Whether the copy a link names stands, as last agreed, elsewhere than its own event now
// does, as the copy pass compares them: a move or a removal not written to its calendar
// yet, or let go.
bool copyLeftBehind(const CopyPass::Link& link, const StampedMap<Event>& events,
                    const std::string& eventId) {
    // Without an agreed state there is nothing to compare with, so such a link never causes a
    // drop.
    if (link.gone || !link.last)
        return false;
    const auto own = events.find(eventId);
    // The own event was removed while its link still stands, so the copy has nothing left to
    // mirror.
    if (own == events.end())
        return true;
    return !(link.last->event == CopyPass::startMoment(own->second.value));
}

// Drops from `shown` the copies left behind: their own events are shown where they stand.
void dropCopiesLeftBehind(EventsByDay& shown, const StampedMap<Event>& events,
                          const CopyPass::Links& copyLinks) {
    // Gathers the keys of all such copies first, so that each day's events are filtered once and
    // not once for each link.
    ShownKeys left;
    for (const auto& [eventId, link] : copyLinks) {
        if (!copyLeftBehind(link, events, eventId))
            continue;
        if (link.localId)
            left.identifiers.insert(*link.localId);
        if (link.uid)
            left.externalIds.insert(*link.uid);
        // The uid on the own event is added beside the link's, as a shown copy may match by just
        // one of them.
        if (const auto own = events.find(eventId); own != events.end() && own->second.value.copyUid)
            left.externalIds.insert(*own->second.value.copyUid);
    }
    if (left.identifiers.empty() && left.externalIds.empty())
        return;
    for (auto& [day, dayEvents] : shown)
        dayEvents.eraseIf([&](const AgendaEvent& event) {
            return left.identifiers.contains(event.eventIdentifier) ||
                   (event.externalId && left.externalIds.contains(*event.externalId));
        });
}

// Gives the ids of the kept events that must not be added. It needs `shown` before any piece is
// appended, since the keys are taken from everything in it.
std::set<std::string> hiddenOwnEvents(const std::vector<Kept>& kept,
                                      const CopyPass::Links& copyLinks, const EventsByDay& shown) {
    if (kept.empty())
        return {};
    const ShownKeys keys = keysOf(shown);
    std::set<std::string> throughCopies;
    std::vector<Event> events;
    for (const Kept& each : kept) {
        events.push_back(*each.event);
        if (shownThroughCopy(*each.event, copyLinks, keys))
            throughCopies.insert(each.event->id);
    }
    if (throughCopies.empty())
        return {};
    // Only the own events and the ids shown through copies are passed; the other inputs are left
    // empty, and only the event part of the answer is used.
    auto hidden = BookingEvents::hidden({}, {}, {}, events, throughCopies).events;
    return {hidden.begin(), hidden.end()};
}

} // namespace

AgendaEvent piece(const Event& event, const OwnEventTimes::Span& span, CalendarDate day,
                  const OwnEventTimes& times) {
    AgendaEvent shown = common(event, span);
    // The start and the day in the id tell the pieces of one event apart; `whole` leaves the day
    // out.
    shown.id = event.id + "-" + occurrenceStartText(span.start) + "-" + day.description();
    shown.day = day;
    // An event from 22:00 to 02:00 gives 1320 to 1440 on its first day and 0 to 120 on its second;
    // a day between two others runs from 0 to 1440.
    shown.start = day == times.dayOf(span.start) ? times.minuteOf(span.start) : 0;
    shown.end = day == times.dayOf(span.end - seconds(1)) ? times.minuteOf(span.end)
                                                          : EngineConfig::minutesPerDay;
    return shown;
}

AgendaEvent whole(const Event& event, const OwnEventTimes::Span& span, const OwnEventTimes& times) {
    AgendaEvent shown = common(event, span);
    shown.id = event.id + "-" + occurrenceStartText(span.start);
    shown.day = times.dayOf(span.start);
    shown.start = times.minuteOf(span.start);
    // The end minute is counted in the end's own day, so it can be smaller than the start: 22:00
    // to 02:00 gives 1320 and 120, under the start's day.
    shown.end = times.minuteOf(span.end);
    return shown;
}

void add(EventsByDay& shown, const std::vector<CalendarDate>& days, const StampedMap<Event>& events,
         const CopyPass::Links& copyLinks, const OwnEventTimes& times) {
    // The range below reads the first and last day, which an empty list does not have. Only these
    // two are read, so `days` must be ascending and without gaps.
    if (days.empty())
        return;
    dropCopiesLeftBehind(shown, events, copyLinks);
    const Instant rangeStart = times.startOfDay(days.front());
    const Instant rangeEnd = times.startOfDay(days.back().addingDays(1));
    std::vector<Kept> kept;
    for (const auto& [id, record] : events) {
        const OwnEventTimes::Span span = times.spanOf(record.value);
        // Both bounds are exclusive: an event that ends just as the range starts, or starts just
        // as it ends, is left out.
        if (span.end > rangeStart && span.start < rangeEnd)
            kept.push_back({&record.value, span});
    }
    const std::set<std::string> hidden = hiddenOwnEvents(kept, copyLinks, shown);
    for (const Kept& each : kept) {
        if (hidden.contains(each.event->id))
            continue;
        // Cut to the range, so no day outside it gets an entry. With Monday to Wednesday shown, an
        // event from Sunday 20:00 to Tuesday 09:00 gets pieces on Monday and Tuesday.
        const CalendarDate first = times.dayOf(std::max(each.span.start, rangeStart));
        // An end is exclusive, hence the second taken off: an event from Monday 22:00 to midnight
        // has Monday as its last day and gets no piece on Tuesday.
        const CalendarDate last =
            times.dayOf(std::min(each.span.end - seconds(1), rangeEnd - seconds(1)));
        for (CalendarDate day = first; day <= last; day = day.addingDays(1))
            shown[day].push_back(piece(*each.event, each.span, day, times));
    }
}

} // namespace norvalle::OwnAgendaEvents
