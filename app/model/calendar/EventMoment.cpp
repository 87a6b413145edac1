// Reading event moments and stored times.
#include "app/model/calendar/EventMoment.hpp"

#include "app/clock/WallTime.hpp"

namespace norvalle {

// Turns event starts and stored time texts into values that can be compared. The text readers
// share one parser, so they agree on what counts as a time: where one gives none, another gives
// its fallback.
BookingFollow::Moment eventMoment(const BookingEvent& event, const DayBridge& calendar) {
    BookingFollow::Moment moment{calendar.day(event.start), std::nullopt};
    // A whole-day event leaves the time empty, which keeps it distinct from a timed event at
    // midnight.
    if (!event.isAllDay)
        moment.time = calendar.wallTime(event.start).text();
    return moment;
}

std::optional<std::string> readableTime(const std::optional<std::string>& text) {
    if (auto time = WallTime::read(text))
        return time->text();
    return std::nullopt;
}

std::string timeOr(const std::optional<std::string>& text, const std::string& fallback) {
    return readableTime(text).value_or(fallback);
}

std::optional<std::int64_t> minutesOf(const std::optional<std::string>& text) {
    if (auto time = WallTime::read(text))
        return time->minutes;
    return std::nullopt;
}

} // namespace norvalle
