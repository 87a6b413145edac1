// The calendar writes that wait: where a copy goes while no calendar can take it, whether
// anything still waits, and the writes let go when the own agenda is chosen.
#include "app/model/AppModel.hpp"
#include "app/model/calendar/CalendarMirror.hpp"
#include "app/model/calendar/WaitingCopyChanges.hpp"

#include <algorithm>

namespace norvalle {

void AppModel::rememberServingCalendar() {
    if (agendaAccess_ != CalendarService::Access::granted)
        return;
    for (const CalendarAccount& account : services_.calendar.accounts())
        for (const CalendarAccount::Item& calendar : account.calendars)
            knownCalendarNames_.insert_or_assign(calendar.id, calendar.title);
    if (mainAgendaChoice_.kind != MainAgendaChoice::Kind::systemDefault)
        return;
    if (auto serving = mainAgendaCalendarId())
        servingCalendarId_ = std::move(serving);
}

std::optional<std::string> AppModel::servedCalendarId() const {
    if (mainAgendaChoice_.kind != MainAgendaChoice::Kind::systemDefault)
        return std::nullopt;
    if (servingCalendarId_)
        return servingCalendarId_;
    // Since the start no calendar served: the one the writes kept from before went to.
    if (const auto& queued = copyQueue_.waitingCopies(); !queued.empty())
        return queued.begin()->second.calendarId;
    for (const auto& [eventId, link] : links_.copyLinks())
        if (link.calendarId)
            return link.calendarId;
    return std::nullopt;
}

std::string AppModel::writeCalendarName(const std::string& calendarId) const {
    if (auto title = calendarTitle(calendarId))
        return *title;
    auto known = knownCalendarNames_.find(calendarId);
    return known == knownCalendarNames_.end() ? std::string() : known->second;
}

bool AppModel::calendarWritesWait() const {
    return !copyQueue_.isEmpty() ||
           !waitingCopyChanges(links_.copyLinks(), state_, today().addingDays(-1)).empty();
}

void AppModel::noteCalendarWrites() {
    if (calendarWriteFault_ && !calendarWritesWait())
        setCalendarWriteFault(std::nullopt);
}

void AppModel::moveWaitingCopies() {
    if (mainAgendaChoice_.kind == MainAgendaChoice::Kind::norvalle) {
        // The user keeps appointments inside the program from now on: what waits for a
        // calendar is let go, copies to write as moves and removals of copies already
        // there, and the window says so. A pass under way settles nothing of them once they
        // are let go.
        std::set<std::string> letGo;
        for (const auto& [eventId, calendarId] : copyQueue_.waiting())
            letGo.insert(eventId);
        for (std::string& eventId : calendarMirror_->letGoWaitingChanges())
            letGo.insert(std::move(eventId));
        if (letGo.empty())
            return;
        copyQueue_.clear();
        noteCalendarWrites();
        showToast(services_.texts.phrases().countPhrase("toast.copiesLetGo",
                                                        static_cast<std::int64_t>(letGo.size())),
                  std::nullopt, Toast::Button::none);
        return;
    }
    const std::optional<std::string> to = mainAgendaCalendarId();
    if (!to)
        return;
    // Copies waiting for a calendar that is gone, away or not writable go where the user
    // now asks the copies to be written.
    std::set<std::string> from;
    for (const auto& [eventId, calendarId] : copyQueue_.waiting()) {
        const auto held = services_.calendar.calendar(calendarId);
        if (!held.isFound() || !held.value().allowsModifications)
            from.insert(calendarId);
    }
    const std::vector<std::string> moved = copyQueue_.moveCalendars(from, *to);
    if (!moved.empty())
        syncCopies(EventIdSet(moved.begin(), moved.end()));
}

bool AppModel::calendarWriteWaits(const std::string& eventId) const {
    if (copyQueue_.holds(eventId) || calendarMirror_->copyPassesAhead(eventId))
        return true;
    const auto changes = waitingCopyChanges(links_.copyLinks(), state_, today().addingDays(-1));
    return std::any_of(changes.begin(), changes.end(),
                       [&](const WaitingCopyChange& change) { return change.eventId == eventId; });
}

void AppModel::watchCalendarToast(const std::vector<std::string>& changedEvents) {
    const auto& shown = toasts_->toast();
    if (!shown || shown->id == notWrittenToastId_)
        return;
    // What the change asks of the calendars: a copy queued, or a copy to move or remove,
    // as its link now disagrees with the event. A change that puts an event back where its
    // copy stands asks nothing.
    const std::vector<WaitingCopyChange> changes =
        waitingCopyChanges(links_.copyLinks(), state_, today().addingDays(-1));
    std::set<std::string> concerned;
    std::string calendarId;
    for (const std::string& eventId : changedEvents) {
        std::optional<std::string> calendar;
        // A copy queued for an event the change took away, and never written, asks
        // nothing: its pass finds nothing to remove and lets it go.
        const bool asksAWrite =
            state_.events.contains(eventId) || links_.copyLinks().contains(eventId);
        if (auto queued = copyQueue_.waiting().find(eventId);
            queued != copyQueue_.waiting().end() && asksAWrite)
            calendar = queued->second;
        else if (auto change = std::find_if(
                     changes.begin(), changes.end(),
                     [&](const WaitingCopyChange& each) { return each.eventId == eventId; });
                 change != changes.end())
            calendar = change->calendarId;
        if (!calendar)
            continue;
        concerned.insert(eventId);
        if (calendarId.empty())
            calendarId = *calendar;
    }
    if (concerned.empty())
        return;
    const Phrases& phrases = services_.texts.phrases();
    const std::string name = writeCalendarName(calendarId);
    const auto notWritten = [&](const std::string& calendar) {
        return calendar.empty() ? phrases.text("toast.notWrittenYetUnnamed")
                                : phrases.sentence("toast.notWrittenYet", {calendar});
    };
    ToastTexts words{shown->message + " " + notWritten(name),
                     shown->masked.value_or(shown->message) + " " +
                         notWritten(name.empty() ? name : phrases.text("settings.hiddenName"))};
    // The calendar refuses writes already: said at once, as a booking's toast says it.
    if (calendarWriteFault_ && calendarWriteFault_->folder == calendarId) {
        replaceShownToast(std::move(words));
        notWrittenToastId_ = toasts_->toast() ? std::optional(toasts_->toast()->id) : std::nullopt;
        return;
    }
    copyToast_->watchChange(shown->id, concerned, calendarId, std::move(words));
}

} // namespace norvalle
