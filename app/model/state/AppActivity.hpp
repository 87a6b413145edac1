#pragma once

#include <cstdint>
#include <functional>

namespace norvalle {

// Whether the application is the one in front, as the desktop tells it. The shell
// feeds it from the application-state notices; tests drive a fake.
class AppActivity {
public:
    using Listener = std::function<void()>;
    using WaitId = std::uint64_t;

    virtual ~AppActivity() = default;

    virtual bool isActive() const = 0;
    // Calls `listener` once, from the event loop, the next time the application becomes
    // active; never inside this call, even when it is active now.
    virtual WaitId whenNextActive(Listener listener) = 0;
    // Forgets a wait that has not been called; harmless for one that has.
    virtual void cancelWait(WaitId id) = 0;
};

} // namespace norvalle
