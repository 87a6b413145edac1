#pragma once

// The passing watch: one sleeping timer that wakes at the start of the minute after
// the next booked appointment of today, so that the listing is computed again and
// shows that appointment as passed.

#include "app/clock/Clock.hpp"
#include "app/model/listing/Listing.hpp"
#include "core/calendar/LocalDateTime.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace norvalle {

class PassingWatch {
public:
    // `passed` is called from the event loop when the watch fires; never for a watch
    // that was replaced or destroyed before.
    PassingWatch(Clock& clock, std::function<void()> passed);

    // Watches the earliest booked appointment among `entries` that lies on now's day
    // at or after now's minute, its time read strictly (HH:MM). Without one, a running
    // watch goes on unchanged; a running watch for that same appointment is kept;
    // otherwise the running one is replaced. `secondOfMinute` is the current second
    // of now's minute, 0 to 59.
    void arm(const std::vector<Entry>& entries, LocalDateTime now, int secondOfMinute);

    // Stops the running watch: the wall clock moved under it, so its wait no longer
    // holds. The next arm starts a watch measured from its own now.
    void stop();

    // The appointment the running watch waits for; none when no watch runs.
    const std::optional<LocalDateTime>& at() const { return at_; }

private:
    void fire();

    Clock& clock_;
    std::function<void()> passed_;
    std::optional<LocalDateTime> at_;
    Timer timer_;
};

} // namespace norvalle
