/*
 * Keeps one listener and a zone name, and tells the listener of a change during the test's own
 * call. Before a listener is set, a notice is dropped, not kept for later.
 */
#pragma once

#include "app/clock/TimeNotices.hpp"

namespace norvalle {

// Day and zone notices the test sends.
class FakeTimeNotices final : public TimeNotices {
public:
    explicit FakeTimeNotices(std::string zone = "Europe/Paris") : zone_(std::move(zone)) {}

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    std::string zoneId() const override { return zone_; }

    void newDay() { tell(Change::day); }
    void clockJumped() { tell(Change::clock); }
    void newZone(std::string zone) {
        // Stored before the listener is told, so that its call to zoneId() gives the new zone.
        zone_ = std::move(zone);
        tell(Change::zone);
    }
    bool isHeard() const { return static_cast<bool>(listener_); }

private:
    void tell(Change change) {
        if (listener_)
            listener_(change);
    }

    std::string zone_;
    Listener listener_;
};

} // namespace norvalle
