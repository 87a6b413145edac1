#include "app/services/IcsWallSeconds.hpp"

#include "core/calendar/CalendarDate.hpp"

namespace norvalle {

std::int64_t wallSecondsOf(const icaltimetype& time) {
    auto days = CalendarDate::dayNumberOf(time.year, time.month, time.day);
    auto seconds =
        time.is_date ? 0 : (std::int64_t(time.hour) * 60 + time.minute) * 60 + time.second;
    return days * secondsPerDay + seconds;
}

icaltimetype wallTimeAt(std::int64_t seconds, const icaltimetype& like) {
    auto start = floorTo(seconds, secondsPerDay);
    auto day = CalendarDate{start / secondsPerDay}.components();
    auto ofDay = seconds - start; // [0, 86399]
    icaltimetype time = like;
    time.year = int(day.year);
    time.month = int(day.month);
    time.day = int(day.day);
    time.hour = like.is_date ? 0 : int(ofDay / 3600);
    time.minute = like.is_date ? 0 : int(ofDay / 60 % 60);
    time.second = like.is_date ? 0 : int(ofDay % 60);
    return time;
}

std::int64_t floorTo(std::int64_t seconds, std::int64_t step) {
    auto rest = seconds % step;
    return seconds - (rest < 0 ? rest + step : rest);
}

std::int64_t ceilTo(std::int64_t seconds, std::int64_t step) {
    auto down = floorTo(seconds, step);
    return down == seconds ? down : down + step;
}

} // namespace norvalle
