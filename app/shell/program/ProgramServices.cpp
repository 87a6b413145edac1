#include "app/shell/program/ProgramServices.hpp"

#include "app/clock/DayBridge.hpp"
#include "app/network/CurlTransport.hpp"
#include "app/presentation/DisplayLocale.hpp"
#include "app/services/FreedesktopNotificationDisplay.hpp"
#include "app/services/LocalNotificationCenter.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "app/shell/program/CalendarRoots.hpp"
#include "app/storage/DeviceIdentity.hpp"

#include <QTimeZone>

namespace norvalle {
namespace {

std::optional<std::string> regionOf(const std::string& language) {
    auto region = DisplayLocale::withRegionFromEnvironment(language).region;
    return region.empty() ? std::nullopt : std::optional(region);
}

CloudSyncServices cloudServices(ProgramServices& services, UserDefaults& defaults,
                                const StartupChecks& checks, const std::string& language) {
    return CloudSyncServices{*services.clock,        defaults,
                             services.keychain,      std::make_shared<CurlTransport>(),
                             services.activation,    services.wake,
                             services.network,       checks.sync.timing,
                             checks.sync.limits,     checks.sync.baseURL,
                             checks.sync.serverName, DeviceIdentity::computerName(),
                             regionOf(language),     language};
}

// Read in the zone the process sees now, which may change while it runs.
std::function<CalendarDate()> deviceToday(std::shared_ptr<Clock> clock, const TimeNotices& zone) {
    return [clock = std::move(clock), &zone] {
        return DayBridge(zone.zoneId())
            .day(std::chrono::floor<std::chrono::seconds>(clock->wallNow()));
    };
}

std::shared_ptr<NotificationCenter> notificationCenter(const std::filesystem::path& dataFolder,
                                                       std::shared_ptr<Clock> clock) {
    return std::make_shared<LocalNotificationCenter>(
        dataFolder / LocalNotificationCenter::fileName,
        std::make_shared<FreedesktopNotificationDisplay>(), std::move(clock));
}

} // namespace

ProgramServices::ProgramServices(UserDefaults& defaults, const StartupChecks& checks,
                                 const std::string& language,
                                 const std::filesystem::path& dataFolder)
    : timeZoneId(QTimeZone::systemTimeZoneId().toStdString()),
      clock(std::make_shared<SystemClock>()),
      sync(cloudServices(*this, defaults, checks, language), NORVALLE_VERSION,
           deviceToday(clock, timeNotices)),
      calendar(std::make_shared<VdirCalendarStore>(calendarRoots(defaults, dataFolder))),
      notifications(notificationCenter(dataFolder, clock)) {}

} // namespace norvalle
