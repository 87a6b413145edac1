/*
 * Reads the text from left to right with one shared position: date, time, optional fraction, then
 * a zone that must be there. The helpers move the position past what they accept, and the first
 * mismatch ends the reading with no result. Ranges of date and time are checked only after the
 * whole text has been read, and the offset is taken off last to reach UTC.
 */
#include "app/backup/InternetTime.hpp"

#include <cctype>

namespace norvalle {

namespace {

// Reads `count` digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t count) {
    // Checked before any character is read, so the loop needs no bounds check of its own.
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t end = at + count; at < end; ++at) {
        // Signs and blanks fail here too, so "+5" is no two-digit number. The cast is needed
        // because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

bool expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted)
        return false;
    ++at;
    return true;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> readInternetTime(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    const auto year = digits(text, at, 4);
    if (!year || !expect(text, at, '-'))
        return std::nullopt;
    const auto month = digits(text, at, 2);
    if (!month || !expect(text, at, '-'))
        return std::nullopt;
    const auto day = digits(text, at, 2);
    if (!day || at >= text.size() || (text[at] != 'T' && text[at] != 't'))
        return std::nullopt;
    ++at;
    const auto hour = digits(text, at, 2);
    if (!hour || !expect(text, at, ':'))
        return std::nullopt;
    const auto minute = digits(text, at, 2);
    if (!minute || !expect(text, at, ':'))
        return std::nullopt;
    const auto second = digits(text, at, 2);
    if (!second)
        return std::nullopt;
    // [0, 999'999'999] nanoseconds; digits past the ninth are read and dropped.
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t start = at;
        // What the first digit after the point is worth in nanoseconds. For ".25" the digits add
        // 200'000'000 and 50'000'000, a quarter of a second. After the ninth digit the scale is 0,
        // so further digits add nothing.
        std::int64_t scale = 100'000'000;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            fraction += nanoseconds((text[at] - '0') * scale);
            scale /= 10;
            ++at;
        }
        // A point with no digit after it is refused.
        if (at == start)
            return std::nullopt;
    }
    minutes offset{0};
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        const auto offsetHours = digits(text, at, 2);
        if (!offsetHours || !expect(text, at, ':'))
            return std::nullopt;
        const auto offsetMinutes = digits(text, at, 2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "-05:30" is -(5 * 60 + 30) = -330 minutes.
        offset = minutes(sign * (*offsetHours * 60 + *offsetMinutes));
    } else {
        return std::nullopt;
    }
    // Anything left after the zone, even a blank, makes the text invalid.
    if (at != text.size())
        return std::nullopt;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                              std::chrono::day(unsigned(*day))};
    // A leap second (":60") is not taken: the clocks that write these texts have none.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const auto moment = sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second);
    // The offset is how far local time runs ahead of UTC, so it is subtracted: 23:30 at +02:00 is
    // 21:30 UTC. The cast drops what is finer than the system clock's tick.
    return time_point_cast<system_clock::duration>(moment + fraction - offset);
}

} // namespace norvalle
