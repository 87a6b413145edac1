/*
 * Makes the process's desktop services in one constructor, with helpers that gather what the
 * larger ones need. The clock comes first, and the time notices, the zone, the cloud side, the
 * calendars and the reminders are built on it. The current zone is reached by reference, so that a
 * zone adopted later is seen without making a service anew.
 */
#include "app/shell/program/ProgramServices.hpp"

#include "app/clock/DayBridge.hpp"
#include "app/network/CurlTransport.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/DisplayLocale.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/services/FreedesktopNotificationDisplay.hpp"
#include "app/services/LocalNotificationCenter.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "app/shell/program/CalendarRoots.hpp"
#include "app/storage/DeviceIdentity.hpp"
#include "app/sync/AccountRequests.hpp"

#include <QColor>

namespace norvalle {
namespace {

// An empty region becomes no value, so that the cloud side is not handed an empty text as a
// region.
std::optional<std::string> regionOf(const std::string& language) {
    auto region = DisplayLocale::withRegionFromEnvironment(language).region;
    return region.empty() ? std::nullopt : std::optional(region);
}

// Called while `services` is still being made, to build its `sync` member: it may read only
// members declared before that one.
CloudSyncServices cloudServices(ProgramServices& services, UserDefaults& defaults,
                                const StartupChecks& checks, const std::string& language) {
    // The account requests get a transport with options of their own, apart from the one with
    // default options.
    return CloudSyncServices{*services.clock,
                             defaults,
                             services.keychain,
                             std::make_shared<CurlTransport>(),
                             std::make_shared<CurlTransport>(accountRequestOptions()),
                             services.activation,
                             services.wake,
                             services.network,
                             checks.sync.timing,
                             checks.sync.limits,
                             checks.sync.baseURL,
                             checks.sync.serverName,
                             DeviceIdentity::computerName(),
                             regionOf(language),
                             language};
}

// Read in the device's zone as it is at each reading, which may change while it runs.
std::function<CalendarDate()> deviceToday(std::shared_ptr<Clock> clock, const DeviceZone& zone) {
    // Rounding down keeps 23:59:59.9 at 23:59:59, so the day does not turn early. The zone is held
    // by reference and must outlive this function.
    return [clock = std::move(clock), &zone] {
        return zone.bridge().day(std::chrono::floor<std::chrono::seconds>(clock->wallNow()));
    };
}

std::shared_ptr<LocalNotificationCenter> notificationCenter(const std::filesystem::path& dataFolder,
                                                            std::shared_ptr<Clock> clock,
                                                            const DeviceZone& zone) {
    return std::make_shared<LocalNotificationCenter>(
        dataFolder / LocalNotificationCenter::fileName,
        std::make_shared<FreedesktopNotificationDisplay>(), std::move(clock),
        [&zone] { return zone.zoneId(); });
}

// The calendar that asking for calendar access makes when there is none: titled in the
// user's language, in the palette's teal as the light look draws it.
FirstCalendar firstCalendar(const Phrases& phrases) {
    const SRGB teal = ColorTokens::paletteTeal.light;
    // The channels are fractions from 0 to 1; a channel of 1.0 becomes "ff" in the "#rrggbb" text.
    const QColor color = QColor::fromRgbF(float(teal.red), float(teal.green), float(teal.blue));
    return {phrases.text("agenda.firstCalendar"), color.name(QColor::HexRgb).toStdString()};
}

} // namespace

// Members are made in the order the class declares them, so the notices, zone, keychain, wake and
// network, which are not listed here, exist before `sync` reads them. Moving `sync` or `zone` in
// the class would break that.
ProgramServices::ProgramServices(UserDefaults& defaults, const StartupChecks& checks,
                                 const std::string& language, const Phrases& phrases,
                                 const std::filesystem::path& dataFolder)
    : clock(std::make_shared<SystemClock>()), sync(cloudServices(*this, defaults, checks, language),
                                                   NORVALLE_VERSION, deviceToday(clock, zone)),
      calendar(std::make_shared<VdirCalendarStore>(calendarRoots(defaults, dataFolder), zone,
                                                   *clock, firstCalendar(phrases)),
               zone),
      reminders(notificationCenter(dataFolder, clock, zone)), notifications(reminders) {}

} // namespace norvalle
