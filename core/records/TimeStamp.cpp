/*
 * Computes the stamp one millisecond later by working on the text itself, without going through a
 * clock type. stampAfter cuts the text at its dot, checks the fraction and the date-time half
 * separately, and then takes one of two paths. Below 999 milliseconds it keeps the date text and
 * rewrites the fraction; at 999 it carries a whole second through the parsed fields and formats
 * them again. A failing check gives an empty optional.
 */
#include "core/records/TimeStamp.hpp"

#include "core/calendar/CalendarDate.hpp"

#include <cstdio>
#include <vector>

namespace norvalle {
namespace {

struct DateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Empty text gives 0 and there is no overflow check, so length is the caller's concern. The calls
// here pass at most four characters, which keeps the value at 9999 or below.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isValidDate(int year, int month, int day) {
    // The month range is tested first, so daysInMonth is asked only about months 1 to 12.
    return month >= 1 && month <= 12 && day >= 1 && day <= CalendarDate::daysInMonth(year, month);
}

// Reads YYYY-MM-DDTHH:MM:SSZ, the internet date-time form in UTC without fraction.
std::optional<DateTime> parseInternetDateTime(std::string_view text) {
    // The length test comes first because the index tests after it read up to text[19]. With the
    // separators fixed, the substr calls below cut out exactly the digit groups.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    auto year = digits(text.substr(0, 4));
    auto month = digits(text.substr(5, 2));
    auto day = digits(text.substr(8, 2));
    auto hour = digits(text.substr(11, 2));
    auto minute = digits(text.substr(14, 2));
    auto second = digits(text.substr(17, 2));
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    // A second of 60 is refused, so a leap second does not parse. digits accepts no sign, so the
    // hour, minute and second need only an upper bound.
    if (*hour > 23 || *minute > 59 || *second > 59 || !isValidDate(*year, *month, *day)) {
        return std::nullopt;
    }
    return DateTime{*year, *month, *day, *hour, *minute, *second};
}

// Carries like an odometer: each field that reaches its limit goes back to 0 and moves the next
// one on, and the first field that stays below its limit ends the work. 09:30:59 becomes 09:31:00.
DateTime oneSecondLater(DateTime time) {
    if (++time.second < 60) {
        return time;
    }
    time.second = 0;
    if (++time.minute < 60) {
        return time;
    }
    time.minute = 0;
    if (++time.hour < 24) {
        return time;
    }
    time.hour = 0;
    // Reached only from 23:59:59. The calendar handles month ends and leap years:
    // 2024-02-28T23:59:59 becomes 2024-02-29T00:00:00. The parser has already validated the date
    // that goes into unchecked.
    CalendarDate next = CalendarDate::unchecked(time.year, time.month, time.day).addingDays(1);
    auto [year, month, day] = next.components();
    time.year = static_cast<int>(year);
    time.month = static_cast<int>(month);
    time.day = static_cast<int>(day);
    return time;
}

std::string formatWithoutZone(const DateTime& time) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return buffer;
}

// The pieces are views into `text` and must not outlive its characters. Empty pieces are dropped,
// so "a..b" gives "a" and "b". When start equals the size, find returns npos, nothing is added and
// the loop ends.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

// A decimal integer with an optional sign and nothing else.
std::optional<int> signedInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    auto value = digits(text);
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

} // namespace

std::optional<std::string> stampAfter(std::string_view stamp) {
    if (stamp.size() != 24) {
        return std::nullopt;
    }
    auto pieces = nonEmptyPieces(stamp, '.');
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    std::string_view dateTime = pieces[0];
    std::string_view fraction = pieces[1];
    if (fraction.size() != 4 || fraction.back() != 'Z') {
        return std::nullopt;
    }
    auto millis = signedInteger(fraction.substr(0, 3));
    if (!millis || *millis < 0) {
        return std::nullopt;
    }
    // The parser wants 20 characters ending in Z, so the piece must have exactly 19. The joined
    // string is a temporary, which is fine because the result holds only numbers.
    auto parsed = parseInternetDateTime(std::string(dateTime) + "Z");
    if (!parsed) {
        return std::nullopt;
    }
    // 999 is the one value that overflows the fraction: 09:30:59.999Z becomes 09:31:00.000Z. Below
    // it the date text stays as it was, and .124Z becomes .125Z.
    if (*millis >= 999) {
        return formatWithoutZone(oneSecondLater(*parsed)) + ".000Z";
    }
    char fractionText[16];
    std::snprintf(fractionText, sizeof fractionText, "%03d", *millis + 1);
    return std::string(dateTime) + "." + fractionText + "Z";
}

} // namespace norvalle
