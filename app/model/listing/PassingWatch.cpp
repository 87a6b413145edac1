// The passing watch on the boot clock: a suspend that spans the appointment wakes
// the watch as soon as the machine does.
#include "app/model/listing/PassingWatch.hpp"

#include "core/calendar/TimeOfDay.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// The next booked appointment of now's day at or after now's minute.
std::optional<LocalDateTime> nextAppointment(const std::vector<Entry>& entries, LocalDateTime now) {
    std::optional<LocalDateTime> next;
    for (const Entry& entry : entries) {
        const Cycle& cycle = entry.cycle();
        if (cycle.status != Status::booked || cycle.appointmentDate != now.date ||
            !cycle.appointmentTime)
            continue;
        const std::optional<std::int64_t> minutes = parseTimeOfDay(*cycle.appointmentTime);
        if (!minutes || *minutes < now.minutes)
            continue;
        const LocalDateTime candidate{now.date, *minutes};
        if (!next || candidate < *next)
            next = candidate;
    }
    return next;
}

} // namespace

PassingWatch::PassingWatch(Clock& clock, std::function<void()> passed)
    : clock_(clock), passed_(std::move(passed)) {}

void PassingWatch::arm(const std::vector<Entry>& entries, LocalDateTime now, int secondOfMinute) {
    const std::optional<LocalDateTime> next = nextAppointment(entries, now);
    if (!next || next == at_)
        return;
    timer_.cancel();
    // The start of the minute after the appointment's minute.
    const std::int64_t delay =
        std::max<std::int64_t>((next->minutes - now.minutes) * 60 + 60 - secondOfMinute, 1);
    at_ = next;
    timer_ = clock_.startTimerAfter(std::chrono::seconds(delay), [this] { fire(); });
}

void PassingWatch::stop() {
    timer_.cancel();
    at_.reset();
}

void PassingWatch::fire() {
    at_.reset();
    passed_();
}

} // namespace norvalle
