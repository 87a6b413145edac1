// The day and zone watch: the next midnight measured on the wall clock in the current
// zone, waited for on the boot clock.
#include "app/clock/DayAndZoneWatch.hpp"

#include "app/clock/DayBridge.hpp"

#include <QTimeZone>
#include <algorithm>
#include <chrono>

namespace norvalle {

DayAndZoneWatch::DayAndZoneWatch(Clock& clock, WallClockJumps& jumps, ZoneReader readZone)
    : clock_(clock), jumps_(jumps), readZone_(std::move(readZone)), zone_(readZone_()),
      day_(dayNow()) {
    jumps_.setListener([this] {
        if (readZoneAgain() || checkDay())
            return;
        if (listener_)
            listener_(Change::clock);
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

bool DayAndZoneWatch::checkDay() {
    const CalendarDate today = dayNow();
    const bool changed = today != day_;
    day_ = today;
    armForMidnight();
    if (changed && listener_)
        listener_(Change::day);
    return changed;
}

void DayAndZoneWatch::armForMidnight() {
    // Where midnight falls in a gap, the day starts at the gap's end.
    const WallMoment midnight = DayBridge(zone_).startOfDay(day_.addingDays(1));
    // At least a second, so that a midnight misread never turns into a busy loop.
    using std::chrono::milliseconds;
    const milliseconds wait =
        std::max(std::chrono::ceil<milliseconds>(midnight - clock_.wallNow()), milliseconds{1000});
    midnight_ = clock_.startTimerAfter(wait, [this] {
        if (!readZoneAgain())
            checkDay();
    });
}

CalendarDate DayAndZoneWatch::dayNow() const {
    return DayBridge(zone_).day(std::chrono::floor<std::chrono::seconds>(clock_.wallNow()));
}

} // namespace norvalle
