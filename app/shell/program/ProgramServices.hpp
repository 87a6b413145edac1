#pragma once

// The desktop's services the model stands on, made once for the process: the clock
// and its timers, the day and time zone notices, the application's activity, the cloud side
// (keychain, transport, activation, wake and network notices), the system calendars and the
// notifications.

#include "app/clock/DeviceZone.hpp"
#include "app/clock/SystemClock.hpp"
#include "app/model/AppActivationNotices.hpp"
#include "app/platform/DesktopTimeNotices.hpp"
#include "app/platform/QtAppActivity.hpp"
#include "app/services/CalendarService.hpp"
#include "app/services/LocalNotificationCenter.hpp"
#include "app/services/NotificationService.hpp"
#include "app/shell/program/StartupChecks.hpp"
#include "app/storage/SecretServiceKeychain.hpp"
#include "app/sync/DesktopSyncFactory.hpp"
#include "app/sync/LogindWake.hpp"
#include "app/sync/QtNetworkMonitor.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace norvalle {

class Phrases;
class UserDefaults;

// Make it after the application object, on the interface thread; it must outlive the
// model. Throws std::system_error when the kernel gives no timer for the clock.
// `phrases` name the calendar made when calendar access is asked for.
class ProgramServices {
public:
    ProgramServices(UserDefaults& defaults, const StartupChecks& checks,
                    const std::string& language, const Phrases& phrases,
                    const std::filesystem::path& dataFolder);

    const std::shared_ptr<SystemClock> clock;
    DesktopTimeNotices timeNotices{*clock};
    // The device's time zone, in which days and wall times are read: first the one the
    // notices read, then each one the model adopts from them.
    DeviceZone zone{timeNotices.zoneId()};
    QtAppActivity activity;
    AppActivationNotices activation{activity};
    SecretServiceKeychain keychain;
    LogindWake wake;
    QtNetworkMonitor network;
    DesktopSyncFactory sync;
    CalendarService calendar;
    // The pending reminders kept in the data folder, whose file a quit waits for.
    const std::shared_ptr<LocalNotificationCenter> reminders;
    NotificationService notifications;
};

} // namespace norvalle
