#pragma once

// The day and zone notices of this desktop: the day watch on the application's
// clock, told of wall clock jumps by the kernel, and of zone changes by the zone file
// and, where the system bus has it, the time and date service.

#include "app/clock/DayAndZoneWatch.hpp"
#include "app/clock/LocalTimeFileWatch.hpp"
#include "app/clock/SystemWallClockJumps.hpp"
#include "app/clock/TimeNotices.hpp"
#include "app/platform/Timedate1Watch.hpp"

#include <QDBusConnection>
#include <QString>

namespace norvalle {

// Lives on the interface thread; the clock must outlive it. Whatever source says the
// zone may have changed, the zone is the one Qt then reads for the process (the TZ
// variable, else the system's setting), and a change is told once.
class DesktopTimeNotices final : public TimeNotices {
public:
    // Throws std::system_error when the kernel gives no timer on the wall clock.
    explicit DesktopTimeNotices(Clock& clock,
                                const QString& zoneFile = QStringLiteral("/etc/localtime"),
                                QDBusConnection bus = QDBusConnection::systemBus());

    void setListener(Listener listener) override { watch_.setListener(std::move(listener)); }
    std::string zoneId() const override { return watch_.zoneId(); }

    bool hearsTimedate1() const { return timedate1_.isListening(); }

private:
    SystemWallClockJumps jumps_;
    DayAndZoneWatch watch_;
    LocalTimeFileWatch zoneFile_;
    Timedate1Watch timedate1_;
};

} // namespace norvalle
