/*
 * Each fake keeps the handlers it is given and runs them, in the order they were added, when the
 * test calls its trigger. The handlers run synchronously, so their direct effects are there when
 * the trigger returns.
 */
#pragma once

// The desktop notices of the sync driver, driven by the test: activation, wake and
// the network path.

#include "app/sync/SyncPlatform.hpp"

#include <functional>
#include <vector>

namespace norvalle {

class FakeActivationNotices final : public ActivationNotices {
public:
    void onEveryActivation(std::function<void()> handler) override {
        handlers.push_back(std::move(handler));
    }
    void activate() {
        // The loop walks the live vector, so a handler must not register another one while it
        // runs.
        for (const auto& handler : handlers)
            handler();
    }
    std::vector<std::function<void()>> handlers;
};

class FakeWakeNotices final : public WakeNotices {
public:
    void onEveryWake(std::function<void()> handler) override {
        handlers.push_back(std::move(handler));
    }
    void wake() {
        for (const auto& handler : handlers)
            handler();
    }
    std::vector<std::function<void()>> handlers;
};

class FakeNetworkMonitor final : public NetworkMonitor {
public:
    void start(std::function<void(bool)> handler) override {
        handlers.push_back(std::move(handler));
    }
    // Passes the value on even when it equals the last one reported; starting the monitor reports
    // nothing by itself.
    void report(bool satisfied) {
        for (const auto& handler : handlers)
            handler(satisfied);
    }
    std::vector<std::function<void(bool)>> handlers;
};

} // namespace norvalle
