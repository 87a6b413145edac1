#pragma once

// Bookings and own events kept in step with their system-calendar events, both ways:
// the calendar step of every accepted action, the removal of the booked events of
// things that go, the copy pass after every change, the booking-event pass with its
// follow-ups, and the calendar side of undo and redo. The model holds one and forwards
// to it.

#include "app/model/calendar/AgendaChangeNotice.hpp"
#include "app/model/calendar/AgendaUndos.hpp"
#include "app/model/calendar/BookedEventsRemoval.hpp"
#include "app/model/calendar/BookingEventFinder.hpp"
#include "app/model/calendar/BookingFollowUps.hpp"
#include "app/model/calendar/BookingPass.hpp"
#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CalendarCopies.hpp"
#include "app/model/calendar/CalendarStep.hpp"

namespace norvalle {

class CalendarMirror {
public:
    explicit CalendarMirror(CalendarContext context);
    CalendarMirror(const CalendarMirror&) = delete;
    CalendarMirror& operator=(const CalendarMirror&) = delete;

    // The engine step's calendar side (see CalendarStep).
    void writeBookingEvents(const Action& action, const Tracker& tracker,
                            const std::vector<Occurrence>& before) {
        step_.writeBookingEvents(action, tracker, before);
    }
    // The coming booked events of things that go (see BookedEventsRemoval).
    void removeBookedEvents(const std::set<std::string>& thingIds) {
        removal_.removeBookedEvents(thingIds);
    }
    // The copy pass (see CalendarCopies::syncCopies).
    void syncCopies(const std::optional<EventIdSet>& changedIds) { copies_.syncCopies(changedIds); }
    bool isSyncingCopies() const { return copies_.isSyncingCopies(); }
    bool copyPassesAhead(const std::string& eventId) const { return copies_.passesAhead(eventId); }
    std::vector<std::string> letGoWaitingChanges() { return copies_.letGoWaitingChanges(); }
    // No pass starts any more; `settled` once those under way have ended (see PassGate).
    bool settlePassesAtQuit(std::function<void()> settled) {
        gate_.close();
        return gate_.whenSettled(std::move(settled));
    }
    // Passes start again after a quit that was called off; the passes asked for
    // meanwhile were dropped, so a copy pass over every own event and the booking-event
    // pass run now.
    void resumePasses() {
        gate_.reopen();
        copies_.syncCopies(std::nullopt);
        pass_.followBookingEvents();
    }
    // The booking-event pass (see BookingPass).
    void followBookingEvents() { pass_.followBookingEvents(); }
    // The calendar event of a booked occurrence, its link refreshed (see
    // BookingEventFinder).
    StoreLookup<BookingEvent> bookingEvent(const std::string& occurrenceId) {
        return finder_.bookingEvent(occurrenceId);
    }
    // The calendar side of an undo or redo step (see AgendaUndos).
    void beforeRestore(const ChangeWrapper::Step& step) { undos_.beforeRestore(step); }
    void afterRestore(const ChangeWrapper::Step& step, const GlobalState& previous) {
        undos_.afterRestore(step, previous);
    }
    // Runs the booking-event pass when the window hands over its first undo manager:
    // the follow-ups waited for it.
    void undoManagerAttached(UndoManager* manager);

private:
    CalendarContext context_;
    LookProblems problems_;
    // The copy pass an edit starts and the booking-event pass run one at a time.
    PassGate gate_;
    BookingEventFinder finder_;
    CalendarStep step_;
    BookedEventsRemoval removal_;
    BookingFollowUps followUps_;
    CalendarCopies copies_;
    BookingPass pass_;
    AgendaUndos undos_;
    bool hadUndoManager_ = false;
};

} // namespace norvalle
