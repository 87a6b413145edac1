#pragma once

#include "app/model/state/AppActivity.hpp"

#include <map>

namespace norvalle {

// An application whose activity the test sets: becoming active calls the waits that
// were pending, in the order they began.
class FakeAppActivity final : public AppActivity {
public:
    explicit FakeAppActivity(bool active = true) : active_(active) {}

    bool isActive() const override { return active_; }
    WaitId whenNextActive(Listener listener) override {
        waits_.emplace(++lastId_, std::move(listener));
        return lastId_;
    }
    void cancelWait(WaitId id) override { waits_.erase(id); }

    void setActive(bool active) {
        const bool becameActive = active && !active_;
        active_ = active;
        if (!becameActive)
            return;
        auto due = std::move(waits_);
        waits_.clear();
        for (auto& [id, listener] : due)
            listener();
    }
    std::size_t pendingWaits() const { return waits_.size(); }

private:
    bool active_;
    std::map<WaitId, Listener> waits_;
    WaitId lastId_ = 0;
};

} // namespace norvalle
