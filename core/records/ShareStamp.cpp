/*
 * Converts between internet date-time texts and milliseconds since 1970. Reading checks fixed
 * positions up to the seconds, then walks an optional fraction and a required offset, and accepts
 * the text only if nothing is left over. Writing splits the number into a day and the time within
 * it.
 */
#include "core/records/ShareStamp.hpp"

#include "core/calendar/CalendarDate.hpp"

#include <cstdio>

namespace norvalle {
namespace {

// Reads exactly count ASCII digits; a sign, a space or the end of the text gives nothing. The
// range check comes first, so callers may ask for positions past the end.
std::optional<int> number(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool charAt(std::string_view text, std::size_t at, char c) {
    return at < text.size() && text[at] == c;
}

constexpr std::int64_t msPerDay = 86'400'000;

} // namespace

std::optional<std::int64_t> internetDateTimeMillis(std::string_view text) {
    const auto year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
    const auto hour = number(text, 11, 2), minute = number(text, 14, 2),
               second = number(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || !charAt(text, 4, '-') ||
        !charAt(text, 7, '-') || !(charAt(text, 10, 'T') || charAt(text, 10, 't')) ||
        !charAt(text, 13, ':') || !charAt(text, 16, ':')) {
        return std::nullopt;
    }
    // The month is checked before daysInMonth is asked about it. A leap second, written as 60, is
    // refused.
    if (*month < 1 || *month > 12 || *day < 1 || *day > CalendarDate::daysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t millis = 0;
    if (charAt(text, at, '.')) {
        std::size_t digits = 0;
        // Digits count 100, 10, 1 and then 0, so ".5" gives 500 and ".1239" gives 123: anything
        // finer than a millisecond is cut off, not rounded.
        std::int64_t scale = 100;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            millis += (text[at] - '0') * scale;
            scale /= 10;
        }
        if (digits == 0) {
            return std::nullopt;
        }
    }
    std::int64_t offsetMinutes = 0;
    if (charAt(text, at, 'Z') || charAt(text, at, 'z')) {
        ++at;
    } else if (charAt(text, at, '+') || charAt(text, at, '-')) {
        const auto hours = number(text, at + 1, 2), minutes = number(text, at + 4, 2);
        if (!hours || !minutes || !charAt(text, at + 3, ':') || *hours > 23 || *minutes > 59) {
            return std::nullopt;
        }
        offsetMinutes = (*hours * 60 + *minutes) * (text[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    const std::int64_t days = CalendarDate::dayNumberOf(*year, *month, *day);
    // The offset is subtracted to reach UTC and may cross midnight: 01:30+02:00 gives 90 - 120 =
    // -30 minutes, which is 23:30 on the day before.
    return days * msPerDay + ((*hour * 60 + *minute - offsetMinutes) * 60 + *second) * 1000 +
           millis;
}

std::string utcStamp(std::int64_t millis) {
    std::int64_t days = millis / msPerDay;
    std::int64_t rest = millis % msPerDay;
    // Division truncates toward zero, so moments before 1970 need a step back: -1 becomes day -1
    // with 86399999 ms left, or 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        rest += msPerDay;
        --days;
    }
    const auto [year, month, day] = CalendarDate{days}.components();
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(rest / 3'600'000),
                  static_cast<long long>(rest / 60'000 % 60),
                  static_cast<long long>(rest / 1000 % 60), static_cast<long long>(rest % 1000));
    return text;
}

} // namespace norvalle
