#pragma once

// The application's cloud side: CloudSync and PresenceReporter on the desktop's
// services.

#include "app/sync/CloudSync.hpp"
#include "app/sync/SyncFactory.hpp"

namespace norvalle {

class DesktopSyncFactory final : public SyncFactory {
public:
    // `version` is the application's version as the presence report sends it;
    // `today` the device's civil day now.
    DesktopSyncFactory(CloudSyncServices services, std::string version,
                       std::function<CalendarDate()> today)
        : services_(std::move(services)), version_(std::move(version)), today_(std::move(today)) {}

    std::unique_ptr<PresenceReporting> makePresence() override {
        return std::make_unique<PresenceReporter>(
            PresenceServices{services_.defaults, services_.activation, services_.transport,
                             services_.baseURL, version_, today_});
    }

    std::unique_ptr<SyncDriver> makeDriver(StateStore& store) override {
        return std::make_unique<CloudSync>(store, services_);
    }

private:
    CloudSyncServices services_;
    std::string version_;
    std::function<CalendarDate()> today_;
};

} // namespace norvalle
