// The model's side of the calendar mirroring: what the mirror reads from the model,
// and the handlers that run the booking-event pass.
#include "app/model/AppModelCalendarHost.hpp"
#include "app/storage/ObservedValue.hpp"

namespace norvalle {

void AppModel::makeCalendarMirror() {
    calendarHost_ = std::make_unique<CalendarHost>(*this);
    calendarMirror_ = std::make_unique<CalendarMirror>(
        CalendarContext{*calendarHost_, *commit_, *changes_, *toasts_, services_.texts, links_,
                        services_.calendar, *undo_, services_.bookingTiming});
    setBookingEventWriter([this](const Action& action, const Tracker& tracker,
                                 const std::vector<Occurrence>& before) {
        calendarMirror_->writeBookingEvents(action, tracker, before);
    });
    undo_->setAroundRestore([this](const ChangeWrapper::Step& step) {
        // Only the own events of the state before the restore are read after it.
        GlobalState previous;
        previous.events = state().events;
        return std::function<void()>([this, &step, previous = std::move(previous)] {
            calendarMirror_->afterRestore(step, previous);
        });
    });
}

void AppModel::onCalendarChange() {
    setCalendarsRevision(calendarsRevision_ + 1);
    followBookingEvents();
    refreshEvents();
    announcePresumedDone();
}

void AppModel::refreshAgenda() {
    setAgendaAccess(services_.calendar.access());
    onCalendarChange();
}

void AppModel::setAgendaChangeNotice(std::optional<AgendaChangeNotice> notice) {
    storeObserved(*this, agendaChangeNotice_, std::move(notice),
                  &AppModel::agendaChangeNoticeChanged);
}

std::string AppModel::agendaChangeNoticeText(BookingEvents::AgendaChange change,
                                             const std::string& calendar) const {
    return norvalle::agendaChangeNoticeText(services_.texts.phrases(), change, calendar,
                                            maskAgendaTitles());
}

MainAgendaChoice AppModel::effectiveMainAgendaChoice() const {
    if (mainAgendaChoice_.kind != MainAgendaChoice::Kind::calendar)
        return mainAgendaChoice_;
    if (mainAgendaCalendarId() != mainAgendaChoice_.calendarId)
        return MainAgendaChoice::systemDefault();
    return mainAgendaChoice_;
}

} // namespace norvalle
