/*
 * Converts between HH:MM text and minutes after midnight, so 07:05 becomes 425 and 425 becomes
 * 07:05.
 */
#include "core/calendar/TimeOfDay.hpp"

#include "core/calendar/TextPieces.hpp"

namespace norvalle {
namespace {

std::string twoCharacters(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

} // namespace

std::optional<std::int64_t> parseTimeOfDay(std::string_view text) {
    auto pieces = textPieces::split(text, ':');
    // The sizes are tested here because readDigits takes a run of any length; 7:05 and 07:05:00
    // both stop at this line.
    if (pieces.size() != 2 || pieces[0].size() != 2 || pieces[1].size() != 2) {
        return std::nullopt;
    }
    auto hour = textPieces::readDigits(pieces[0]);
    auto minute = textPieces::readDigits(pieces[1]);
    // Only upper limits are needed, since readDigits never gives a negative number.
    if (!hour || !minute || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    return *hour * 60 + *minute;
}

std::string formatTimeOfDay(std::int64_t minutes) {
    return twoCharacters(minutes / 60) + ":" + twoCharacters(minutes % 60);
}

} // namespace norvalle
