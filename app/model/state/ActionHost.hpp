#pragma once

#include "app/model/state/BookingLink.hpp"
#include "app/model/state/CopyToastWatch.hpp"
#include "app/model/state/Toast.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// What applying an action reads from and hands to the model around it.
class ActionHost {
public:
    virtual ~ActionHost() = default;

    // The model's today (the launch override when set) and its current minute.
    virtual CalendarDate today() const = 0;
    virtual LocalDateTime now() const = 0;

    // A thing's occurrences in occurrence-identifier order, and its anchors, as stored.
    virtual std::vector<Occurrence> occurrencesOf(const std::string& trackerId) const = 0;
    virtual std::map<std::string, CalendarDate> anchorsOf(const std::string& trackerId) const = 0;

    // The observed error message; an equal value is stored without telling observers.
    virtual void setErrorMessage(std::optional<std::string> message) = 0;

    // Own events waiting to be copied into a calendar: own-event identifier to calendar.
    virtual const std::map<std::string, std::string>& pendingCopies() const = 0;
    virtual const BookingLinks& bookingLinks() const = 0;
    // Hands new own events to the calendar-copy pass of the open change.
    virtual void queueCopies(const std::vector<std::string>& eventIds) = 0;
    // Moves or removes the booked appointment's event in the system calendar after an
    // accepted action; `before` is the thing's occurrences before it.
    virtual void writeBookingEvents(const Action& action, const Tracker& tracker,
                                    const std::vector<Occurrence>& before) = 0;
    // The name of a system calendar; none without access or when it is gone.
    virtual std::optional<std::string> calendarTitle(const std::string& calendarId) const = 0;
    // The name of a calendar writes wait for: its title, else the one it had when last
    // listed; empty when neither is known.
    virtual std::string writeCalendarName(const std::string& calendarId) const {
        return calendarTitle(calendarId).value_or("");
    }
    // The identifier of the system's time zone, for the times of new own events.
    virtual std::string timeZoneId() const = 0;
    // The toast of an accepted action: `saved`, unless the book lacks changes, which
    // `unsaved` then says, in its place or in its stead should the write fail, or go
    // unanswered, while it shows.
    virtual void showSavedToast(ToastTexts saved, ToastTexts unsaved, Toast::Button button) = 0;
    // The toast of a booking whose own event waits for its calendar copy: as
    // showSavedToast, except that `saved`, which names the calendar, gives way to the
    // copy's not-written words while the calendar refuses it or it waits too long.
    virtual void showBookingToast(ToastTexts saved, ToastTexts unsaved, WaitingCopy copy,
                                  Toast::Button button) = 0;
};

} // namespace norvalle
