/*
 * Turns each error case into a stable code and builds the message once, at construction, for
 * what() to return.
 */
#include "core/calendar/EngineError.hpp"

#include <array>
#include <cstddef>

namespace norvalle {

namespace {

// Must keep the order of EngineError::Case, whose value is the index: invalidDate is 5 and gives
// "invalid_date".
constexpr std::array<std::string_view, 7> codes = {
    "unsupported_schedule",   "completion_in_future", "appointment_before_booking",
    "booking_in_future",      "invalid_state",        "invalid_date",
    "open_occurrence_exists",
};

} // namespace

EngineError::EngineError(Case kind, std::string text)
    : kind(kind), text(std::move(text)), message(code()) {
    if (kind == Case::unsupportedSchedule) {
        // The parameter `text` has been moved from, so the member is read.
        message += ": " + this->text;
    }
}

std::string_view EngineError::code() const {
    return codes[static_cast<std::size_t>(kind)];
}

bool EngineError::operator==(const EngineError& other) const {
    if (kind != other.kind) {
        return false;
    }
    return kind != Case::unsupportedSchedule || text == other.text;
}

} // namespace norvalle
