#pragma once

// The device's time zone as the application knows it now: the one object every
// reader and writer of the device's wall times asks.

#include "app/clock/DayBridge.hpp"

#include <string>

namespace norvalle {

// The zone in which the device's days and wall times are read, with its day bridge.
// The calendar store and service, the notification centre and the model hold this
// one object and ask it at each use, never a copy of the zone, so that a change of
// the system's zone reaches all of them at once; the model adopts the zone each zone
// notice names. Not copied, for that reason. Used on the interface thread.
class DeviceZone {
public:
    // A zone as the system names it ("Europe/Paris"); an unknown one reads as UTC.
    explicit DeviceZone(const std::string& zoneId);
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;

    // The identifier last adopted, as it was given (an unknown one included).
    const std::string& zoneId() const { return zoneId_; }
    // The bridge of the zone. It stays the same object: a reference held across an
    // adoption reads in the new zone.
    const DayBridge& bridge() const { return bridge_; }

    // Takes the zone the system now names; false when it is the one already held.
    bool adopt(const std::string& zoneId);

private:
    std::string zoneId_;
    DayBridge bridge_;
};

} // namespace norvalle
