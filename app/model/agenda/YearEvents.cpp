/*
 * Builds the bars of the year frieze in three passes. Calendar events and own events are first
 * gathered into one list; each is then cut down to a YearEventItem, which is all that
 * YearEventLines::place gets to see. What it places is matched back to the full events by id, and
 * the occurrences of a series are joined last, so joining only sees events that were placed on
 * their own.
 */
#include "app/model/agenda/YearEvents.hpp"

#include "app/model/agenda/DerivedIndexes.hpp"
#include "app/model/agenda/OwnAgendaEvents.hpp"
#include "core/agenda/SeriesFold.hpp"
#include "core/agenda/YearEventLines.hpp"

#include <algorithm>
#include <map>

namespace norvalle {
namespace {

using std::chrono::seconds;

// The own events that stand for a thing's booking.
std::set<std::string> bookingEventIds(const StampedMap<OccurrenceRecord>& occurrences) {
    // Occurrences without an own event add nothing here; their calendar events are recognised by
    // the linked ids and uids in itemOf.
    std::set<std::string> ids;
    for (const auto& [id, record] : occurrences)
        if (record.value.occurrence.eventId)
            ids.insert(*record.value.occurrence.eventId);
    return ids;
}

YearEventItem itemOf(const AgendaEvent& event, const YearEventSources& sources,
                     const std::set<std::string>& bookingEvents, const OwnEventTimes& times) {
    YearEventItem item;
    item.id = event.id;
    item.first = times.dayOf(event.occurrenceStart);
    // The end is exclusive, so a second is taken off: an event ending at midnight as the 4th
    // begins has the 3rd as its last day. The max keeps an event of no length at midnight from
    // ending the day before it starts.
    item.last = times.dayOf(std::max(event.occurrenceEnd - seconds(1), event.occurrenceStart));
    // Only timed events are measured in minutes; a whole-day event is told by its first and last
    // day.
    if (!event.isAllDay)
        item.minutes = (event.occurrenceEnd - event.occurrenceStart).count() / 60;
    // An own event stands for a thing when an occurrence names it. Any other is tied by its
    // identifier or, failing that, by its external id.
    if (event.calendarId == OwnAgendaEvents::calendarId)
        item.ofThing = bookingEvents.contains(event.eventIdentifier);
    else
        item.ofThing = sources.linkedIds.contains(event.eventIdentifier) ||
                       (event.externalId && sources.linkedUids.contains(*event.externalId));
    return item;
}

// The occurrences of one series that overlap or follow one another as one bar across the
// days they cover, the first of them standing for the rest: a daily event lasting two days
// or more is one bar, not a stack of hundreds.
std::vector<YearEvent> joinedSeries(std::vector<YearEvent> placed) {
    // Pieces end on the day after their last: days 3 to 4 become 3 to 5, so an occurrence
    // beginning on day 5 touches them. The max gives each piece at least one day.
    std::vector<SeriesPiece> pieces;
    pieces.reserve(placed.size());
    for (const YearEvent& each : placed)
        pieces.push_back({each.first.dayNumber, std::max(each.first, each.last).dayNumber + 1,
                          each.event.calendarId, each.event.eventIdentifier});
    const std::vector<std::size_t> heads = joinSeriesRuns(pieces);
    std::vector<YearEvent> joined;
    // Where each head stands among the bars.
    std::vector<std::size_t> barOf(placed.size());
    // An index that is its own head opens a bar; any other stretches the bar of its head. A head
    // has to come before its followers, as barOf is filled in during this same walk.
    for (std::size_t index = 0; index < placed.size(); ++index) {
        if (heads[index] == index) {
            barOf[index] = joined.size();
            joined.push_back(placed[index]);
            continue;
        }
        YearEvent& bar = joined[barOf[heads[index]]];
        // The max keeps a shorter occurrence inside the bar from cutting it: a bar to day 9 joined
        // by one ending on day 7 still ends on day 9.
        bar.last = std::max(bar.last, placed[index].last);
    }
    return joined;
}

} // namespace

std::vector<YearEvent> yearEvents(YearEventSources sources, AgendaPeriod::YearWindow window,
                                  const OwnEventTimes& times) {
    const Instant rangeStart = times.startOfDay(window.from);
    const Instant rangeEnd = times.startOfDay(window.to);
    std::vector<AgendaEvent> events = std::move(sources.calendarEvents);
    for (const auto& [id, record] : sources.ownEvents) {
        const OwnEventTimes::Span span = times.spanOf(record.value);
        // An own event that ends just as the window opens, or starts at the start of the day
        // window.to, is outside.
        if (span.end > rangeStart && span.start < rangeEnd)
            events.push_back(OwnAgendaEvents::whole(record.value, span, times));
    }
    const std::set<std::string> bookingEvents = bookingEventIds(sources.occurrences);
    std::vector<YearEventItem> items;
    std::vector<std::pair<std::string, AgendaEvent>> pairs;
    for (const AgendaEvent& event : events) {
        items.push_back(itemOf(event, sources, bookingEvents, times));
        pairs.emplace_back(event.id, event);
    }
    std::map<std::string, AgendaEvent> byId;
    indexKeepingFirst(std::move(pairs), byId);
    std::vector<YearEvent> placed;
    for (const YearEventItem& item : YearEventLines::place(items, window.from, window.to)) {
        auto found = byId.find(item.id);
        if (found != byId.end())
            placed.push_back({item.first, item.last, found->second});
    }
    return joinedSeries(std::move(placed));
}

} // namespace norvalle
