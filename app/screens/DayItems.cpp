// A month day's items and the model changes their clicks make.
#include "app/screens/DayItems.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/services/CoveredMinutes.hpp"
#include "core/agenda/SeriesFold.hpp"
#include "core/base/Overloaded.hpp"

#include <algorithm>
#include <string_view>

namespace norvalle {

// The last two kinds get their prefix here and the first two bring theirs from `identity()`, so a
// whole-day event and a timed one with the same event id still have different ids.
std::string DayItem::id() const {
    return std::visit(Overloaded{[](const Slot& slot) { return slot.identity(); },
                                 [](const DoneSlot& done) { return done.identity(); },
                                 [](const AllDayItem& item) { return "allday-" + item.event.id; },
                                 [](const GridEvent& event) { return "timed-" + event.id; }},
                      value);
}

// A planned thing is selected by its tracker's id without its day, so its items on two days give
// equal selections. A done thing is selected by its occurrence, and an event by its whole record.
std::optional<Selection> DayItem::selection() const {
    return std::visit(Overloaded{[](const Slot& slot) -> std::optional<Selection> {
                                     return Selection{Selection::Booking{slot.entry.tracker().id}};
                                 },
                                 [](const DoneSlot& done) -> std::optional<Selection> {
                                     return Selection{Selection::Done{done.occurrenceId}};
                                 },
                                 [](const AllDayItem& item) -> std::optional<Selection> {
                                     return Selection{Selection::EventItem{item.event}};
                                 },
                                 [](const GridEvent& event) -> std::optional<Selection> {
                                     // A block without a source has no event record to select, and
                                     // the test must come before the dereference below.
                                     if (!event.source)
                                         return std::nullopt;
                                     return Selection{Selection::EventItem{*event.source}};
                                 }},
                      value);
}

// The four kinds are appended one after another and nothing sorts across them afterwards, so the
// order of these loops is the order of the list.
std::vector<DayItem> dayItems(const AppModel& model, CalendarDate day) {
    std::vector<DayItem> items;
    for (Slot& slot : model.slotsOn(day))
        items.push_back({std::move(slot)});
    for (DoneSlot& done : model.doneSlots(day))
        items.push_back({std::move(done)});
    // Every whole-day event of the day covers it whole.
    for (AgendaEvent& event : repeatsLast(model.wholeDayEvents(day), [](const AgendaEvent& whole) {
             // Each whole-day event gets the same span, 0 to 1, so that two occurrences of one
             // series on this day count as overlapping and the repeat goes behind the other
             // events.
             return SeriesPiece{0, 1, whole.calendarId, whole.eventIdentifier};
         }))
        items.push_back({AllDayItem{std::move(event)}});
    std::vector<GridEvent> timed = model.gridEvents(day);
    // Sorted before `repeatsLast`, which then works on pieces in start order. The sort is stable:
    // starts of 600, 540 and 540 minutes become 540, 540, 600, with the two equal ones as the
    // model gave them.
    std::stable_sort(timed.begin(), timed.end(), [](const GridEvent& a, const GridEvent& b) {
        return a.start.minutes < b.start.minutes;
    });
    for (GridEvent& event : repeatsLast(std::move(timed), [](const GridEvent& piece) {
             // Timed pieces are compared by their real span in minutes, from the start to
             // `coveredEnd`. The calendar and the identifier are views into the source's strings,
             // read only where there is a source.
             return SeriesPiece{piece.start.minutes, coveredEnd(piece.start, piece.end),
                                piece.source ? std::string_view(piece.source->calendarId) : "",
                                piece.source ? std::string_view(piece.source->eventIdentifier)
                                             : ""};
         }))
        items.push_back({std::move(event)});
    return items;
}

// A planned thing's event is looked up in the model by tracker and day, so the answer can change
// with the model while the item stays the same. The event kinds answer from the record they carry.
std::optional<AgendaEvent> shownEvent(const AppModel& model, const DayItem& item) {
    return std::visit(
        Overloaded{
            [&](const Slot& slot) { return model.bookingEvent(slot.entry.tracker().id, slot.day); },
            [](const DoneSlot&) -> std::optional<AgendaEvent> { return std::nullopt; },
            [](const AllDayItem& whole) -> std::optional<AgendaEvent> { return whole.event; },
            [](const GridEvent& event) {
                return event.source ? std::optional<AgendaEvent>(*event.source) : std::nullopt;
            }},
        item.value);
}

// A done thing sets two things in the session, the selection and the chosen tracker; the other
// kinds set the selection alone.
void chooseDayItem(AppModel& model, const DayItem& item) {
    AppSession& session = model.session();
    if (const auto* done = std::get_if<DoneSlot>(&item.value)) {
        session.setSelection(item.selection());
        session.setChosenTrackerId(done->trackerId);
        return;
    }
    // An item that answers to nothing leaves the present selection as it was, rather than clearing
    // it.
    if (const std::optional<Selection> selection = item.selection())
        session.setSelection(selection);
}

// The order of the tests decides what opens: a done thing its tracker, then anything with an event
// the editor, and last a planned thing without an event its tracker. A timed block without a
// source passes all three and opens nothing.
void openDayItem(AppModel& model, const DayItem& item) {
    AppSession& session = model.session();
    if (const auto* done = std::get_if<DoneSlot>(&item.value)) {
        session.setSelectedTrackerId(done->trackerId);
        return;
    }
    if (const std::optional<AgendaEvent> event = shownEvent(model, item)) {
        session.setEventSheet(EventSheet{EventSheet::Edit{*event}});
        return;
    }
    if (const auto* slot = std::get_if<Slot>(&item.value))
        session.setSelectedTrackerId(slot->entry.tracker().id);
}

// Both are cleared because a click on a done thing sets both.
void clearDaySelection(AppModel& model) {
    model.session().setSelection(std::nullopt);
    model.session().setChosenTrackerId(std::nullopt);
}

void openNewEventOn(AppModel& model, CalendarDate day) {
    const SlotRules& rules = model.slotRules();
    // A default start that cannot be read gives 9 * 60 = 540 minutes, nine in the morning.
    const WallTime start = WallTime::read(rules.defaultStart).value_or(WallTime{9 * 60});
    model.session().setEventSheet(EventSheet{EventSheet::New{day, start, rules.durationMinutes}});
}

std::optional<std::string> monthEventPayload(const AppModel& model,
                                             const std::optional<AgendaEvent>& event) {
    // The empty case is tested first, as the model is asked about the event itself.
    if (!event || !model.canMoveInGrid(*event))
        return std::nullopt;
    return "event:" + event->id;
}

} // namespace norvalle
