#pragma once

// The calendar day and the system time zone, watched: a timer of the clock armed for
// the next local midnight, armed again after it fired, after a wall clock jump and
// after a zone change; the zone read again whenever a platform source says it may
// have changed, and at each of those moments. A jump that changes neither the zone
// nor the day is told as a clock change.

#include "app/clock/Clock.hpp"
#include "app/clock/TimeNotices.hpp"
#include "app/clock/WallClockJumps.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <functional>
#include <string>

namespace norvalle {

// Lives on the thread of its clock. The clock and the jumps must outlive it.
class DayAndZoneWatch final : public TimeNotices {
public:
    using ZoneReader = std::function<std::string()>;

    // `readZone` gives the system zone's IANA id as the process sees it now.
    DayAndZoneWatch(Clock& clock, WallClockJumps& jumps, ZoneReader readZone = systemZoneId);
    ~DayAndZoneWatch() override;
    DayAndZoneWatch(const DayAndZoneWatch&) = delete;
    DayAndZoneWatch& operator=(const DayAndZoneWatch&) = delete;

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    std::string zoneId() const override { return zone_; }

    // A source of the platform says the zone may have changed: it is read again, and a
    // changed zone is told once, however many sources said so.
    void zoneMayHaveChanged();

    // The zone Qt reads for the process: the TZ variable, else the system's setting.
    static std::string systemZoneId();

private:
    // Reads the zone; a changed one re-arms the midnight timer and is told.
    bool readZoneAgain();
    // Compares the day with the last one told, tells a change, and re-arms; whether
    // the day changed.
    bool checkDay();
    void armForMidnight();
    CalendarDate dayNow() const;

    Clock& clock_;
    WallClockJumps& jumps_;
    ZoneReader readZone_;
    std::string zone_;
    CalendarDate day_;
    Timer midnight_;
    Listener listener_;
};

} // namespace norvalle
