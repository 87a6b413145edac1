#pragma once

#include "core/records/WeekHours.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace norvalle {

// The slot rules of the week grid, from the built-in resource "slots": the hours the
// grid shows by default, the length and default start of a new slot, booking event
// or event, and the grid step (also the shortest timed event the editor saves).
struct SlotRules {
    WeekHours weekHours;
    std::int64_t durationMinutes = 60;
    // "HH:MM".
    std::string defaultStart;
    std::int64_t stepMinutes = 15;

    // Reads `slots.json` of the resource folder. Throws std::runtime_error when it is
    // missing or malformed, or when its values cannot serve: week hours outside
    // 0 <= start < end <= 23, a duration or step that is not positive (the grid
    // divides by the step), or a default start that is not a time of day.
    static SlotRules load(const std::filesystem::path& resourceFolder);
    static SlotRules fromJSON(const JSONValue& json);

    bool operator==(const SlotRules&) const = default;
};

} // namespace norvalle
