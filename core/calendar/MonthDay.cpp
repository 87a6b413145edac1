/*
 * Checks, reads and writes month-days. Parsing settles the shape first and leaves the ranges to
 * make, so a well-shaped but impossible day fails there with the numbers in the error: "02-30" is
 * reported as "2-30".
 */
#include "core/calendar/MonthDay.hpp"

#include "core/base/CoreError.hpp"
#include "core/calendar/TextPieces.hpp"

#include <optional>

namespace norvalle {
namespace {

std::int64_t monthLimit(std::int64_t month) {
    switch (month) {
    case 2:
        return 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// A signed decimal number; a leading "+" is taken, any other non-digit is not.
std::optional<std::int64_t> readSigned(std::string_view piece) {
    // One sign is dropped after the caller has checked the length, so "+5" passes as a
    // two-character piece and reads as 5.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
    }
    return textPieces::readDigits(piece);
}

std::string twoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

MonthDay MonthDay::make(std::int64_t month, std::int64_t day) {
    // The month needs its own test because monthLimit answers 31 for any number it does not list,
    // 13 included.
    if (month < 1 || month > 12 || day < 1 || day > monthLimit(month)) {
        throw CoreError::invalidDate(std::to_string(month) + "-" + std::to_string(day));
    }
    return MonthDay{month, day};
}

MonthDay MonthDay::parse(std::string_view text) {
    auto pieces = textPieces::splitDroppingEmpty(text, '-');
    if (pieces.size() != 2 || pieces[0].size() != 2 || pieces[1].size() != 2) {
        throw CoreError::invalidDate(std::string(text));
    }
    auto month = readSigned(pieces[0]);
    auto day = readSigned(pieces[1]);
    if (!month || !day) {
        throw CoreError::invalidDate(std::string(text));
    }
    return make(*month, *day);
}

std::string MonthDay::description() const {
    return twoDigits(month) + "-" + twoDigits(day);
}

} // namespace norvalle
