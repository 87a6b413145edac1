/*
 * Keeps the zone's name as given beside its bridge, and replaces both when a different name
 * arrives.
 */
#include "app/clock/DeviceZone.hpp"

namespace norvalle {

DeviceZone::DeviceZone(const std::string& zoneId) : zoneId_(zoneId), bridge_(zoneId) {}

bool DeviceZone::adopt(const std::string& zoneId) {
    if (zoneId == zoneId_)
        return false;
    zoneId_ = zoneId;
    bridge_ = DayBridge(zoneId);
    return true;
}

} // namespace norvalle
