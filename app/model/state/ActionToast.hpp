#pragma once

#include "app/model/state/BookingLink.hpp"
#include "app/model/state/Toast.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "core/agenda/ComingBack.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// What the toast of an accepted action reads besides the action itself.
struct ActionToastFacts {
    // The thing as it was before the action: its title, mode and schedule.
    Tracker tracker;
    // The thing's occurrences before and after the action, in identifier order.
    std::vector<Occurrence> before;
    std::vector<Occurrence> after;
    // For a booking: the name of the calendar it went to (empty when that calendar
    // cannot be read any more); none when it went to no calendar.
    std::optional<std::string> calendarName;
    // For a completion: when the thing comes back, from its cycle after the action.
    std::optional<ComingBack> comingBack;
    CalendarDate today;
    // The coming-back sentence computed before the action.
    std::optional<std::string> then;
};

// The toast that says in one sentence what the action did, by the action's case and
// the thing's mode (a task is planned, an appointment booked), followed by `then` where
// it tells something new: after bookings, moves and edited completions, and after a
// completion of a thing that does not come back by its schedule.
ToastTexts actionToastTexts(const LocaleTexts& texts, const Action& action,
                            const ActionToastFacts& facts);

// For a booking named after its calendar: the words that say it is not written in that
// calendar yet, for the copy that waits; the masked variant names the hidden calendar.
ToastTexts copyWaitingToastTexts(const LocaleTexts& texts, const ActionToastFacts& facts);

// The own event of the first open occurrence after the action when its copy waits in
// `pendingCopies`; none otherwise.
std::optional<std::string>
waitingCopyEventId(const std::vector<Occurrence>& after,
                   const std::map<std::string, std::string>& pendingCopies);

// The calendar a booking went to: for the first open occurrence after the action, the
// calendar its own event waits to be copied into, else the calendar of its booking
// link; none when no occurrence is open or neither knows one.
std::optional<std::string>
bookingCalendarId(const std::vector<Occurrence>& after,
                  const std::map<std::string, std::string>& pendingCopies,
                  const BookingLinks& bookingLinks);

// "Message. Then…" with one space after a message that ends in a full stop.
std::string withSentence(const std::string& message, const std::optional<std::string>& then);

} // namespace norvalle
