// A set wall clock as the kernel tells it: reading a cancel-on-set timerfd fails with
// ECANCELED once the real-time clock was set, after which the timer is armed again.
#include "app/clock/SystemWallClockJumps.hpp"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace norvalle {

SystemWallClockJumps::SystemWallClockJumps()
    : descriptor_(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (descriptor_ < 0 || !arm()) {
        const int error = errno;
        if (descriptor_ >= 0)
            ::close(descriptor_);
        throw std::system_error(error, std::generic_category(), "timerfd on the wall clock");
    }
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readable(); });
}

SystemWallClockJumps::~SystemWallClockJumps() {
    notifier_.reset();
    ::close(descriptor_);
}

bool SystemWallClockJumps::arm() {
    itimerspec setting{};
    // Never due: the timer only waits for the clock to be set.
    setting.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return ::timerfd_settime(descriptor_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &setting,
                             nullptr) == 0;
}

void SystemWallClockJumps::readable() {
    std::uint64_t expirations = 0;
    if (::read(descriptor_, &expirations, sizeof expirations) >= 0 || errno != ECANCELED)
        return;
    arm();
    if (listener_)
        listener_();
}

} // namespace norvalle
