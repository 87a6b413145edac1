/*
 * Builds AgendaBand values for tests and prints them as canonical JSON when an assertion fails.
 */
#pragma once

#include "core/agenda/AgendaBand.hpp"

#include <cstdint>
#include <ostream>
#include <string>

namespace norvalle {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in AgendaBand's own
// namespace and not move into testing.
inline void PrintTo(const AgendaBand& band, std::ostream* out) {
    *out << JSONValue::encoding(band).canonicalText();
}

} // namespace norvalle

namespace norvalle::testing {

inline AgendaBand bar(std::string id, std::int64_t first, std::int64_t last) {
    AgendaBand band;
    band.trackerId = std::move(id);
    band.style = AgendaBand::Style::act;
    band.first = first;
    band.last = last;
    return band;
}

// A marker covers one column, so first and last must stay equal.
inline AgendaBand lateMarker(std::string id, std::int64_t day) {
    AgendaBand band = bar(std::move(id), day, day);
    band.style = AgendaBand::Style::late;
    band.lateSince = CalendarDate::fromComponents(2024, 3, 1);
    return band;
}

// Both ends are inclusive: 7 days give columns 0 to 6.
inline AgendaBand openBand(std::string id, std::int64_t dayCount) {
    AgendaBand band = bar(std::move(id), 0, dayCount - 1);
    band.continuesBefore = true;
    band.continuesAfter = true;
    return band;
}

inline AgendaBand withRow(AgendaBand band, std::int64_t row) {
    band.row = row;
    return band;
}

} // namespace norvalle::testing
