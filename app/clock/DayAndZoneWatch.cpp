// The day and zone watch: the next midnight measured on the wall clock in the current
// zone, waited for on the boot clock.
#include "app/clock/DayAndZoneWatch.hpp"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <chrono>

namespace norvalle {
namespace {

using std::chrono::milliseconds;

QTimeZone zoneOf(const std::string& id) {
    QTimeZone zone(QByteArray::fromStdString(id));
    return zone.isValid() ? zone : QTimeZone::utc();
}

qint64 millisecondsOf(WallMoment moment) {
    return std::chrono::floor<milliseconds>(moment).time_since_epoch().count();
}

// The first moment of `day` in `zone`. Where midnight falls in a gap, Qt moves it to
// the gap's end; should it give no moment, an hour later is taken, and the wait that
// ends too early only waits again.
qint64 startOf(QDate day, const QTimeZone& zone) {
    QDateTime start(day, QTime(0, 0), zone);
    if (!start.isValid())
        start = QDateTime(day, QTime(1, 0), zone);
    return start.toMSecsSinceEpoch();
}

} // namespace

DayAndZoneWatch::DayAndZoneWatch(Clock& clock, WallClockJumps& jumps, ZoneReader readZone)
    : clock_(clock), jumps_(jumps), readZone_(std::move(readZone)), zone_(readZone_()),
      day_(dayNow()) {
    jumps_.setListener([this] {
        if (!readZoneAgain())
            checkDay();
    });
    armForMidnight();
}

DayAndZoneWatch::~DayAndZoneWatch() {
    jumps_.setListener({});
}

std::string DayAndZoneWatch::systemZoneId() {
    return QTimeZone::systemTimeZoneId().toStdString();
}

void DayAndZoneWatch::zoneMayHaveChanged() {
    readZoneAgain();
}

bool DayAndZoneWatch::readZoneAgain() {
    std::string zone = readZone_();
    if (zone == zone_)
        return false;
    zone_ = std::move(zone);
    // The day in the new zone is the one the next day notice counts from.
    day_ = dayNow();
    armForMidnight();
    if (listener_)
        listener_(Change::zone);
    return true;
}

void DayAndZoneWatch::checkDay() {
    const QDate today = dayNow();
    const bool changed = today != day_;
    day_ = today;
    armForMidnight();
    if (changed && listener_)
        listener_(Change::day);
}

void DayAndZoneWatch::armForMidnight() {
    const qint64 now = millisecondsOf(clock_.wallNow());
    const qint64 midnight = startOf(day_.addDays(1), zoneOf(zone_));
    // At least a second, so that a midnight misread never turns into a busy loop.
    const milliseconds wait{std::max<qint64>(midnight - now, 1000)};
    midnight_ = clock_.startTimerAfter(wait, [this] {
        if (!readZoneAgain())
            checkDay();
    });
}

QDate DayAndZoneWatch::dayNow() const {
    return QDateTime::fromMSecsSinceEpoch(millisecondsOf(clock_.wallNow()), zoneOf(zone_)).date();
}

} // namespace norvalle
