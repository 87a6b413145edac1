// The model's side of the calendar mirroring: what the mirror reads from the model,
// the handlers that run the booking-event pass, and the request for calendar access.
#include "app/model/AppModelCalendarHost.hpp"
#include "app/model/calendar/CalendarMirror.hpp"
#include "app/storage/ObservedValue.hpp"

#include <QPointer>

namespace norvalle {

// Kept back, the start's own pass runs after the first frame.
void AppModel::followBookingEvents() {
    // Unless readsCalendars() holds, no pass is asked of the mirror, so callers need no check of
    // their own.
    if (readsCalendars())
        calendarMirror_->followBookingEvents();
}

void AppModel::syncCopies(const std::optional<EventIdSet>& changedIds) {
    calendarMirror_->syncCopies(changedIds);
}

bool AppModel::isSyncingCopies() const {
    return calendarMirror_->isSyncingCopies();
}

bool AppModel::settleCalendarPassesAtQuit(std::function<void()> settled) {
    return calendarMirror_->settlePassesAtQuit(std::move(settled));
}

void AppModel::resumeCalendarPasses() {
    calendarMirror_->resumePasses();
}

void AppModel::onCalendarChange() {
    // The batch stays open to the end of the function and so spans every step below. The revision
    // and the days come before the booking pass and the event refresh, which therefore run after
    // both have been told of the change.
    const auto batch = agendaChanges_.open();
    setCalendarsRevision(calendarsRevision_ + 1);
    calendarDays_.calendarsChanged();
    followBookingEvents();
    refreshEvents();
    announcePresumedDone();
}

void AppModel::refreshAgenda() {
    // The mirror reads the access through its host, so it is set before onCalendarChange can start
    // a pass; the other way round, that pass would go by the former answer.
    setAgendaAccess(services_.calendar.access());
    onCalendarChange();
}

void AppModel::requestAccess() {
    // The answer may come after the model is destroyed: the QPointer is null by then and nothing
    // runs. The callback carries no result, so refreshAgenda asks the service for the access
    // itself.
    QPointer<AppModel> self(this);
    services_.calendar.requestAccess([self] {
        if (self)
            self->refreshAgenda();
    });
}

void AppModel::tellOfMadeCalendar(const MadeCalendar& made) {
    auto text = [&](bool hideName) {
        return services_.texts.phrases().sentence(
            "toast.calendarMade", {calendarDisplayName(made.title, hideName), made.folder});
    };
    showToast(text(false), text(true), Toast::Button::none);
}

void AppModel::setAgendaChangeNotice(std::optional<AgendaChangeNotice> notice) {
    storeObserved(*this, agendaChangeNotice_, std::move(notice),
                  &AppModel::agendaChangeNoticeChanged);
}

std::string AppModel::agendaChangeNoticeText(BookingEvents::AgendaChange change,
                                             const std::string& calendar) const {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return norvalle::agendaChangeNoticeText(services_.texts.phrases(), change, calendar,
                                            titlesMasked());
}

MainAgendaChoice AppModel::effectiveMainAgendaChoice() const {
    if (mainAgendaChoice_.kind != MainAgendaChoice::Kind::calendar)
        return mainAgendaChoice_;
    // A calendar chosen by its id counts only while mainAgendaCalendarId() gives that same id.
    // With "A" chosen and "B" or nothing given back, the system default is returned; the stored
    // choice is left as it is and counts again once the ids agree.
    if (mainAgendaCalendarId() != mainAgendaChoice_.calendarId)
        return MainAgendaChoice::systemDefault();
    return mainAgendaChoice_;
}

} // namespace norvalle
