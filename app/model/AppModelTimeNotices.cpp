// The model's answer to a new calendar day and to another system time zone: the
// device's zone adopted, the agenda and the listing read again in it, and the
// notification refresh, after reading today and now in the new zone. A wall clock set
// within the day has the listing read again at the new time.
#include "app/model/AppModel.hpp"

namespace norvalle {

void AppModel::watchTimeNotices() {
    if (!services_.timeNotices)
        return;
    services_.timeNotices->setListener([this](TimeNotices::Change change) {
        switch (change) {
        case TimeNotices::Change::clock:
            notePassingAfterClockMove();
            return;
        case TimeNotices::Change::zone:
            adoptTimeZone(services_.timeNotices->zoneId());
            break;
        case TimeNotices::Change::day:
            break;
        }
        onDayOrZoneChange();
    });
}

void AppModel::onDayOrZoneChange() {
    noteToday();
    scheduleNotifications();
}

void AppModel::adoptTimeZone(const std::string& zoneId) {
    if (!services_.zone.adopt(zoneId))
        return;
    // The calendar service and the notification centre read the zone afresh; what the
    // model keeps of wall times is read again.
    calendarDays_.clear();
    yearReads_.clear();
    yearAskedWindow_.reset();
    daysAhead_.callOffAll();
    yearsAhead_.callOffAll();
    refreshEvents();
    notePassingAfterClockMove();
    if (services_.notifications)
        services_.notifications->center().wallClockChanged();
}

} // namespace norvalle
