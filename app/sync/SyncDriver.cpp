// The sync driver's interface; defined here so that its signals are made once.
#include "app/sync/SyncDriver.hpp"

namespace norvalle {

SyncDriver::~SyncDriver() = default;

} // namespace norvalle
