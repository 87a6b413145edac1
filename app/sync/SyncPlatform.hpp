#pragma once

// The desktop notices the sync driver listens to, each behind a small interface: the
// application becoming active, the machine waking up and the network path. The real
// ones are ActivationNotices from the shell, LogindWake and QtNetworkMonitor; tests
// drive fakes.

#include <functional>

namespace norvalle {

class ActivationNotices {
public:
    virtual ~ActivationNotices() = default;
    // Calls `handler` from the event loop every time the application becomes active.
    virtual void onEveryActivation(std::function<void()> handler) = 0;
};

class WakeNotices {
public:
    virtual ~WakeNotices() = default;
    // Calls `handler` from the event loop every time the machine wakes from sleep.
    virtual void onEveryWake(std::function<void()> handler) = 0;
};

class NetworkMonitor {
public:
    virtual ~NetworkMonitor() = default;
    // Calls `handler` from the event loop with each report of the network path:
    // satisfied (a route to the internet) or not. A monitor that cannot watch the
    // network reports nothing.
    virtual void start(std::function<void(bool satisfied)> handler) = 0;
};

} // namespace norvalle
