// Reads the one date form HTTP answers must send, with the calendar of <chrono>.
#include "core/cloud/HttpDate.hpp"

#include <array>
#include <cstddef>

namespace norvalle {
namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 7> weekdayNames{"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The sane range, as the dates it names.
constexpr year_month_day earliest = year(1970) / January / 1;
constexpr year_month_day latest = year(2199) / December / 31;
static_assert(sys_days(latest) + days(1) < floor<days>(system_clock::time_point::max()),
              "every accepted date fits the clock");

// The index of `text` in `names`, or nothing.
template <std::size_t N>
std::optional<unsigned> nameIndex(const std::array<std::string_view, N>& names,
                                  std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            return static_cast<unsigned>(i);
        }
    }
    return std::nullopt;
}

// Exactly `text.size()` ASCII digits as a number: [0, 9999] for at most four digits.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> parseHttpDate(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": every field at a fixed place.
    constexpr std::string_view shape = "www, dd mmm yyyy hh:mm:ss GMT";
    if (text.size() != shape.size() || text.substr(3, 2) != ", " || text[7] != ' ' ||
        text[11] != ' ' || text[16] != ' ' || text[19] != ':' || text[22] != ':' ||
        text.substr(25) != " GMT") {
        return std::nullopt;
    }
    const auto weekdayIndex = nameIndex(weekdayNames, text.substr(0, 3));
    const auto monthIndex = nameIndex(monthNames, text.substr(8, 3));
    const auto dayNumber = digits(text.substr(5, 2));   // [0, 99]
    const auto yearNumber = digits(text.substr(12, 4)); // [0, 9999]
    const auto hour = digits(text.substr(17, 2));       // [0, 99]
    const auto minute = digits(text.substr(20, 2));     // [0, 99]
    const auto second = digits(text.substr(23, 2));     // [0, 99]
    if (!weekdayIndex || !monthIndex || !dayNumber || !yearNumber || !hour || !minute || !second ||
        *hour > 23 || *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    const year_month_day date{year(*yearNumber), month(*monthIndex + 1),
                              day(static_cast<unsigned>(*dayNumber))};
    if (!date.ok() || date < earliest || date > latest ||
        weekday(sys_days(date)) != weekday(*weekdayIndex)) {
        return std::nullopt;
    }
    return system_clock::time_point(sys_days(date) + hours(*hour) + minutes(*minute) +
                                    seconds(*second));
}

} // namespace norvalle
