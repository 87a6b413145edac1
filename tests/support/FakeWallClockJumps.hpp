#pragma once

#include "app/clock/WallClockJumps.hpp"

namespace norvalle {

// Wall clock jumps the test tells of, after it set the virtual clock's wall.
class FakeWallClockJumps final : public WallClockJumps {
public:
    void setListener(std::function<void()> listener) override { listener_ = std::move(listener); }
    void jump() {
        if (listener_)
            listener_();
    }
    bool isHeard() const { return static_cast<bool>(listener_); }

private:
    std::function<void()> listener_;
};

} // namespace norvalle
