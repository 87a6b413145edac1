#pragma once

// Notices that the calendar day or the system's time zone changed, or that the wall
// clock jumped within the day, for what reads "today" and "now" on the device's clock.

#include <functional>
#include <string>

namespace norvalle {

class TimeNotices {
public:
    // `clock`: the wall clock was set or stepped (at a wake), and the day and the zone
    // stayed; what waits for a wall time measures its wait again.
    enum class Change { day, zone, clock };
    using Listener = std::function<void(Change)>;

    virtual ~TimeNotices() = default;

    // Replaces the one listener; an empty one stops the notices. The listener is called
    // from the event loop of the thread that made the notices, never inside this call.
    virtual void setListener(Listener listener) = 0;
    // The IANA id of the system time zone as last read; a zone notice tells that it
    // changed.
    virtual std::string zoneId() const = 0;
};

} // namespace norvalle
