/*
 * Turns a local date and minute into text and back, splitting at the "T" and leaving each half to
 * the date and time-of-day helpers.
 */
#include "core/calendar/LocalDateTime.hpp"

#include "core/base/CoreError.hpp"
#include "core/calendar/TextPieces.hpp"
#include "core/calendar/TimeOfDay.hpp"

namespace norvalle {

LocalDateTime LocalDateTime::parse(std::string_view text) {
    auto pieces = textPieces::split(text, 'T');
    if (pieces.size() != 2) {
        throw CoreError::invalidDate(std::string(text));
    }
    auto minutes = parseTimeOfDay(pieces[1]);
    if (!minutes) {
        throw CoreError::invalidDate(std::string(text));
    }
    // The date is read last, so when both halves are wrong the error carries the whole text.
    return LocalDateTime{CalendarDate::parse(pieces[0]), *minutes};
}

std::string LocalDateTime::description() const {
    return date.description() + "T" + formatTimeOfDay(minutes);
}

} // namespace norvalle
