#pragma once

// How the application model gets its cloud side: the presence reporter before the
// book opens, the sync driver on the model's state store. The application gives
// DesktopSyncFactory; the model's tests give fakes.

#include "app/storage/StateStore.hpp"
#include "app/sync/PresenceReporter.hpp"
#include "app/sync/SyncDriver.hpp"

#include <memory>

namespace norvalle {

class SyncFactory {
public:
    virtual ~SyncFactory() = default;
    virtual std::unique_ptr<PresenceReporting> makePresence() = 0;
    virtual std::unique_ptr<SyncDriver> makeDriver(StateStore& store) = 0;
};

} // namespace norvalle
