#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// A bar across the visible days of an agenda view: a thing's window, its late
// marker or the window of one of its next cycles. Day columns count from the
// first day of the run (0).
struct AgendaBand {
    enum class Style { call, act, late };

    std::string trackerId;
    Style style = Style::act;
    std::int64_t first = 0;
    std::int64_t last = 0;
    // The window goes on before the first or after the last visible day.
    bool continuesBefore = false;
    bool continuesAfter = false;
    bool isSoon = false;
    bool isBookmarked = false;
    // On a late marker: the day the thing's window ended.
    std::optional<CalendarDate> lateSince;
    std::int64_t row = 0;
    // On a projected band: the due day of that future cycle.
    std::optional<CalendarDate> projectedDue;

    // The band's identity among the bands of one view: the tracker id, followed by
    // "-" and the due day on a projected band.
    std::string key() const;
    bool isProjection() const { return projectedDue.has_value(); }

    bool operator==(const AgendaBand&) const = default;
};

template <> struct RawValues<AgendaBand::Style> {
    static constexpr std::string_view name = "AgendaBand.Style";
    static constexpr std::array<std::string_view, 3> texts = {"call", "act", "late"};
};

JSONValue toJSON(const AgendaBand& band);
AgendaBand fromJSON(const JSONValue& json, std::type_identity<AgendaBand>);

} // namespace norvalle
