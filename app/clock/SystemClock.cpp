// The real clock: timerfd on CLOCK_BOOTTIME with absolute deadlines, so a deadline that
// passed while the machine slept fires as soon as it wakes.
#include "app/clock/SystemClock.hpp"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace norvalle {
namespace {

timespec timespecOf(BootTime time) {
    auto nanoseconds = time.time_since_epoch().count();
    // A zero expiry would disarm the timer; a deadline at or before the boot is due.
    if (nanoseconds <= 0)
        nanoseconds = 1;
    return {static_cast<time_t>(nanoseconds / 1'000'000'000),
            static_cast<long>(nanoseconds % 1'000'000'000)};
}

} // namespace

SystemClock::SystemClock()
    : descriptor_(::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (descriptor_ < 0)
        throw std::system_error(errno, std::generic_category(), "timerfd on the boot clock");
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { expired(); });
}

SystemClock::~SystemClock() {
    notifier_.reset();
    ::close(descriptor_);
}

WallMoment SystemClock::wallNow() const {
    return std::chrono::system_clock::now();
}

BootTime SystemClock::bootNow() const {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return BootTime{std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec}};
}

Timer SystemClock::startTimer(BootTime deadline, std::function<void()> fire) {
    auto id = queue_->add(deadline, std::move(fire));
    arm();
    return Timer(queue_, id);
}

void SystemClock::arm() {
    itimerspec setting{};
    if (auto earliest = queue_->earliest())
        setting.it_value = timespecOf(*earliest);
    ::timerfd_settime(descriptor_, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void SystemClock::expired() {
    // Clears the readiness; a cancelled timer can leave a wake-up with nothing due.
    std::uint64_t expirations = 0;
    [[maybe_unused]] auto ignored = ::read(descriptor_, &expirations, sizeof expirations);
    queue_->fireDue(bootNow());
    arm();
}

} // namespace norvalle
