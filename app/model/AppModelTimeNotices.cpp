// The model's answer to a new calendar day and to another system time zone: the
// notification refresh, after reading today and now in the new zone.
#include "app/model/AppModel.hpp"

namespace norvalle {

void AppModel::watchTimeNotices() {
    if (!services_.timeNotices)
        return;
    services_.timeNotices->setListener([this](TimeNotices::Change change) {
        if (change == TimeNotices::Change::zone)
            adoptTimeZone(services_.timeNotices->zoneId());
        onDayOrZoneChange();
    });
}

void AppModel::onDayOrZoneChange() {
    noteToday();
    scheduleNotifications();
}

void AppModel::adoptTimeZone(const std::string& zoneId) {
    services_.timeZoneId = zoneId;
    deviceZone_ = DayBridge(zoneId);
    ownEventTimes_ = OwnEventTimes(zoneId);
}

} // namespace norvalle
