#pragma once

// What the calendar mirroring reads from and asks of the model around it.

#include "app/model/agenda/AgendaSlots.hpp"
#include "app/model/calendar/WaitingCopyChanges.hpp"
#include "app/model/state/StoredCopyQueue.hpp"
#include "app/services/CalendarService.hpp"
#include "app/services/CalendarWriteFault.hpp"
#include "core/bookings/BookingEvents.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/GlobalState.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

class CalendarModelHost {
public:
    virtual ~CalendarModelHost() = default;

    virtual const GlobalState& state() const = 0;
    // The launch override of today, else the device's calendar day.
    virtual CalendarDate today() const = 0;
    virtual CalendarService::Access agendaAccess() const = 0;
    // The system calendar that serves as main agenda; none when there is none or the
    // calendars cannot be read.
    virtual std::optional<std::string> mainAgendaCalendarId() const = 0;

    virtual const std::optional<std::string>& errorMessage() const = 0;
    virtual void setErrorMessage(std::optional<std::string> message) = 0;

    // One engine action on a thing, inside the open change or as its own (see
    // ActionApplier::performAction).
    virtual bool performAction(const Action& action, const std::string& trackerId,
                               bool followsCalendar,
                               const std::optional<BookingEvents::Moment>& shownAt,
                               const std::optional<std::string>& eventId) = 0;

    // Own events waiting for their copy: own-event identifier to calendar.
    virtual const std::map<std::string, std::string>& pendingCopies() const = 0;
    // The same with the UIDs their copies take.
    virtual const std::map<std::string, QueuedCopy>& queuedCopies() const = 0;
    // The same with the copies' UIDs, handed over and emptied. The entries stay stored,
    // so that a stop before the pass stored its links loses none, until
    // settlePendingCopies.
    virtual std::map<std::string, QueuedCopy> takePendingCopies() = 0;
    // The entries taken last are written (their links stored) or given up, but those of
    // `kept`, which wait again for the next pass.
    virtual void settlePendingCopies(const std::set<std::string>& kept) = 0;
    virtual void queueCopies(const std::vector<std::string>& eventIds) = 0;
    // Runs `work` once the book holds every change handed to it so far: a calendar write
    // is made only for a change the book has committed.
    virtual void whenBookHolds(std::function<void()> work) = 0;
    // Whether the book holds every change handed to it so far.
    virtual bool bookHoldsEverySave() const = 0;
    // Why calendar changes (copies, their moves and removals) wait to be written, for
    // the window to say; none once they are written.
    virtual void setCalendarWriteFault(std::optional<CalendarWriteFault> fault) = 0;
    virtual const std::optional<CalendarWriteFault>& calendarWriteFault() const = 0;
    // The moves and removals of copies already in a calendar that wait (see
    // waitingCopyChanges).
    virtual std::vector<WaitingCopyChange> waitingCopyChanges() const = 0;
    // After the queue or the links changed: once nothing waits, nothing is said.
    virtual void noteCalendarWrites() = 0;

    // The booked appointments to compare with their calendar events, in order.
    virtual std::vector<OpenBooking> openBookings() const = 0;
    // Reloads the events the agenda shows, after the copies changed.
    virtual void refreshEvents() = 0;
};

} // namespace norvalle
