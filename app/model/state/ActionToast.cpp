// The toast table of applied actions.
#include "app/model/state/ActionToast.hpp"

#include "app/clock/WallTime.hpp"
#include "app/model/state/ComingBackSentence.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/UnbrokenText.hpp"

namespace norvalle {
namespace {

// Searches in the order of the vector, which ActionToastFacts keeps by identifier, so "first" says
// nothing about dates. The pointer reaches into the caller's vector and is good only while that
// vector lives unchanged; null when no occurrence is open, which each caller has to check.
const Occurrence* firstOpen(const std::vector<Occurrence>& occurrences) {
    for (const Occurrence& occurrence : occurrences)
        if (occurrence.isOpen())
            return &occurrence;
    return nullptr;
}

// One row of the toast table: the words, and whether actionToastTexts still has to add `then`. The
// functions below only set the flag and leave `then` itself alone.
struct Worded {
    ToastTexts texts;
    bool appendsThen = false;
};

Worded plain(const LocaleTexts& texts, const char* key, std::vector<std::string> arguments,
             bool appendsThen) {
    // No masked variant, as sentences built here carry no calendar name to hide.
    return {{texts.phrases().sentence(key, arguments), std::nullopt}, appendsThen};
}

// A toast that wraps breaks around its day and time, never inside them.
Worded booking(const LocaleTexts& texts, const Action::Book& book, const ActionToastFacts& facts) {
    const bool task = facts.tracker.rule.mode == Mode::task;
    const bool timed = book.appointmentTime.has_value();
    // The order is fixed by the phrases: title, day, the time if there is one, then the calendar.
    // The calendar is thus the fourth argument of a timed booking and the third of a whole-day
    // one, so the key chosen below must agree with `timed`.
    std::vector<std::string> arguments{facts.tracker.title,
                                       unbroken(texts.dates().shortText(book.appointmentDate))};
    if (timed)
        arguments.push_back(unbroken(texts.dates().timeText(*book.appointmentTime)));
    // Only an absent name means that no calendar is involved. An empty one still takes the
    // InAgenda keys below.
    if (!facts.calendarName) {
        const char* key = task ? (timed ? "toast.planned" : "toast.plannedDay")
                               : (timed ? "toast.booked" : "toast.bookedDay");
        return plain(texts, key, std::move(arguments), true);
    }
    const char* key = task ? (timed ? "toast.plannedInAgenda" : "toast.plannedDayInAgenda")
                           : (timed ? "toast.bookedInAgenda" : "toast.bookedDayInAgenda");
    // Copied before the calendar name is added, so that both lists end up equally long and fit the
    // same key, differing in their last argument alone.
    std::vector<std::string> masked = arguments;
    arguments.push_back(*facts.calendarName);
    masked.push_back(texts.phrases().text("settings.hiddenName"));
    return {{texts.phrases().sentence(key, arguments), texts.phrases().sentence(key, masked)},
            true};
}

Worded move(const LocaleTexts& texts, const Action::Reschedule& move,
            const ActionToastFacts& facts) {
    const bool task = facts.tracker.rule.mode == Mode::task;
    const std::string date = unbroken(texts.dates().shortText(move.appointmentDate));
    // The sentence with a time is used only when WallTime reads one, and it shows the time as
    // WallTime gives it back, not the stored text. Without a readable time the move is worded as a
    // whole-day one. A moved task shares its keys with a newly planned one; only appointments have
    // words of their own for a move.
    if (auto time = WallTime::read(move.appointmentTime)) {
        return plain(texts, task ? "toast.planned" : "toast.rescheduled",
                     {facts.tracker.title, date, unbroken(texts.dates().timeText(time->text()))},
                     true);
    }
    return plain(texts, task ? "toast.plannedDay" : "toast.rescheduledDay",
                 {facts.tracker.title, date}, true);
}

Worded completion(const LocaleTexts& texts, const ActionToastFacts& facts) {
    // Decided from the thing as it was before the action and passed on with each of the three
    // wordings, whether or not a coming-back date is known.
    const bool appendsThen = !comesBackBySchedule(facts.tracker);
    if (!facts.comingBack)
        return plain(texts, "toast.done", {facts.tracker.title}, appendsThen);
    // A date that is exact to the day is named by day and month; any other only by month and year,
    // so the toast promises no more precision than the schedule gives. A date of 14 March 2031
    // reads as 14 March in the first case and as March 2031 in the second.
    if (facts.comingBack->toTheDay) {
        return plain(
            texts, "toast.doneNextDay",
            {facts.tracker.title, unbroken(texts.dates().longDayMonthText(facts.comingBack->date))},
            appendsThen);
    }
    return plain(
        texts, "toast.doneNext",
        {facts.tracker.title, unbroken(texts.dates().monthYearText(facts.comingBack->date))},
        appendsThen);
}

Worded snoozed(const LocaleTexts& texts, const ActionToastFacts& facts) {
    const Occurrence* open = firstOpen(facts.after);
    // Today stands in when nothing is open or the open occurrence has no snooze date, so the
    // sentence always has a date to fill in.
    const CalendarDate until = open && open->snoozedUntil ? *open->snoozedUntil : facts.today;
    return plain(texts, "toast.snoozed",
                 {facts.tracker.title, unbroken(texts.dates().shortDayMonthText(until))}, false);
}

Worded takenBack(const LocaleTexts& texts, const Action::NotDone& notDone,
                 const ActionToastFacts& facts) {
    if (notDone.occurrenceId) {
        // Looked up among the occurrences before the action, since the action may have changed or
        // removed the one it takes back.
        for (const Occurrence& occurrence : facts.before) {
            if (occurrence.id != *notDone.occurrenceId)
                continue;
            // The appointment's day wins over the day of completion: booked for 3 May and
            // completed on 5 May, the toast says 3 May. With neither day the loop ends and the
            // sentence without a date is used.
            auto day =
                occurrence.appointmentDate ? occurrence.appointmentDate : occurrence.completedOn;
            if (day) {
                return plain(texts, "toast.notDoneOn",
                             {facts.tracker.title, unbroken(texts.dates().shortText(*day))}, false);
            }
            break;
        }
    }
    return plain(texts, "toast.notDone", {facts.tracker.title}, false);
}

Worded worded(const LocaleTexts& texts, const Action& action, const ActionToastFacts& facts) {
    const std::string& title = facts.tracker.title;
    // Each std::get relies on kind() naming the alternative that action.value holds; a mismatch
    // would throw std::bad_variant_access.
    switch (action.kind()) {
    case Action::Kind::book:
        return booking(texts, std::get<Action::Book>(action.value), facts);
    case Action::Kind::reschedule:
        return move(texts, std::get<Action::Reschedule>(action.value), facts);
    case Action::Kind::complete:
        return completion(texts, facts);
    case Action::Kind::snooze:
        return snoozed(texts, facts);
    case Action::Kind::notDone:
        return takenBack(texts, std::get<Action::NotDone>(action.value), facts);
    case Action::Kind::editCompletion: {
        const auto& edit = std::get<Action::EditCompletion>(action.value);
        return {{doneOnToastText(texts, title, edit.completedOn, edit.time), std::nullopt}, true};
    }
    case Action::Kind::cancelAppointment:
        return plain(texts,
                     facts.tracker.rule.mode == Mode::task ? "toast.unplanned" : "toast.cancelled",
                     {title}, false);
    // These kinds have no words of their own and share the closing return. Listing them instead of
    // writing a default lets a compiler that checks switches point out a newly added kind.
    case Action::Kind::bookmark:
    case Action::Kind::addPastCompletion:
    case Action::Kind::setLastTime:
    case Action::Kind::skipCycle:
        break;
    }
    return plain(texts, "toast.done", {title}, false);
}

} // namespace

// Looks only at the last character: "Done" and "Back in May" give "Done. Back in May", and "Done."
// gives the same, without a second full stop. Without `then` the message comes back unchanged.
std::string withSentence(const std::string& message, const std::optional<std::string>& then) {
    if (!then)
        return message;
    if (!message.empty() && message.back() == '.')
        return message + " " + *then;
    return message + ". " + *then;
}

ToastTexts actionToastTexts(const LocaleTexts& texts, const Action& action,
                            const ActionToastFacts& facts) {
    Worded result = worded(texts, action, facts);
    // The explicit move is needed because a member of a local is returned, which would otherwise
    // be copied.
    if (!result.appendsThen)
        return std::move(result.texts);
    ToastTexts& words = result.texts;
    // Both variants get the same sentence, so the masked one goes on differing from the message
    // only in the calendar's name.
    words.message = withSentence(words.message, facts.then);
    if (words.masked)
        words.masked = withSentence(*words.masked, facts.then);
    return std::move(words);
}

ToastTexts copyWaitingToastTexts(const LocaleTexts& texts, const ActionToastFacts& facts) {
    const bool task = facts.tracker.rule.mode == Mode::task;
    const std::string& title = facts.tracker.title;
    const Phrases& phrases = texts.phrases();
    // Here an absent name and an empty one count alike, unlike in booking(), where an empty name
    // still means a calendar.
    const std::string name = facts.calendarName.value_or("");
    // A calendar the service no longer lists has no name to say, nor to hide.
    if (name.empty()) {
        std::string words = phrases.sentence(
            task ? "toast.plannedNotWrittenUnnamed" : "toast.bookedNotWrittenUnnamed", {title});
        // The masked variant is filled in although it equals the message, so the result has both
        // texts on either path.
        return {words, words};
    }
    const char* key = task ? "toast.plannedNotWritten" : "toast.bookedNotWritten";
    return {phrases.sentence(key, {title, name}),
            phrases.sentence(key, {title, phrases.text("settings.hiddenName")})};
}

std::optional<std::string>
waitingCopyEventId(const std::vector<Occurrence>& after,
                   const std::map<std::string, std::string>& pendingCopies) {
    const Occurrence* open = firstOpen(after);
    // Having an own event is not enough: its identifier must also be a key of the queue, so an
    // event whose copy is not waiting there gives none.
    if (open && open->eventId && pendingCopies.contains(*open->eventId))
        return open->eventId;
    return std::nullopt;
}

std::optional<std::string>
bookingCalendarId(const std::vector<Occurrence>& after,
                  const std::map<std::string, std::string>& pendingCopies,
                  const BookingLinks& bookingLinks) {
    const Occurrence* open = firstOpen(after);
    if (!open)
        return std::nullopt;
    // The queue is asked before the links, and the two have different keys: the queue the own
    // event's identifier, the links the occurrence's. If event-1 waits for calendar A while its
    // occurrence is still linked to calendar B, the answer is A.
    if (open->eventId) {
        if (auto copy = pendingCopies.find(*open->eventId); copy != pendingCopies.end())
            return copy->second;
    }
    if (auto link = bookingLinks.find(open->id); link != bookingLinks.end())
        return link->second.calendarId;
    return std::nullopt;
}

} // namespace norvalle
