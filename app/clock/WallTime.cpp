/*
 * Writes a count of minutes as clock text and reads lenient clock text back into minutes. Reading
 * splits the text at the colon, takes each piece as a signed number and only then checks the
 * ranges. Writing formats the size of the value and puts a minus in front when needed.
 */
#include "app/clock/WallTime.hpp"

#include "core/calendar/TextPieces.hpp"

#include <vector>

namespace norvalle {
namespace {

// An optional "+" or "-" and one or more ASCII digits that fit in 64 bits.
std::optional<std::int64_t> signedNumber(std::string_view piece) {
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    const auto value = textPieces::readDigits(piece);
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

std::string unsignedText(std::uint64_t minutes) {
    const std::uint64_t hour = minutes / 60;
    const std::uint64_t minute = minutes % 60;
    // 600 minutes is 10:00, so a smaller value has a one-digit hour: 545 gives "09:05".
    return (minutes < 600 ? "0" : "") + std::to_string(hour) + ":" + (minute < 10 ? "0" : "") +
           std::to_string(minute);
}

} // namespace

std::string WallTime::text() const {
    if (minutes < 0) {
        // The cast comes before the negation, so even the lowest 64-bit value has a defined size;
        // -90 becomes 90 and "-01:30".
        return "-" + unsignedText(0 - static_cast<std::uint64_t>(minutes));
    }
    return unsignedText(static_cast<std::uint64_t>(minutes));
}

std::optional<WallTime> WallTime::read(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    const std::vector<std::string_view> pieces = textPieces::splitDroppingEmpty(*text, ':');
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const auto hour = signedNumber(pieces[0]);
    const auto minute = signedNumber(pieces[1]);
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    return WallTime{*hour * 60 + *minute};
}

} // namespace norvalle
