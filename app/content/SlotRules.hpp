#pragma once

#include "core/records/WeekHours.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace norvalle {

// The slot rules of the week grid, from the built-in resource "slots": the hours the
// grid shows by default, the length and default start of a new slot, booking event
// or event, the grid step (also the shortest timed event the editor saves), the
// floating lane's share of the grid and the size of the agenda's pile panel.
struct SlotRules {
    // The floating lane takes at most `heightShare` of the grid's height, in rows of
    // `rowHeight` points.
    struct FloatingLane {
        double heightShare = 0.25;
        double rowHeight = 22;
        bool operator==(const FloatingLane&) const = default;
    };
    // The pile panel: `width` points beside the agenda, or `heightShare` of the screen's
    // height below it.
    struct Pile {
        double width = 340;
        double heightShare = 0.4;
        bool operator==(const Pile&) const = default;
    };

    WeekHours weekHours;
    std::int64_t durationMinutes = 60;
    // "HH:MM", two digits each, whatever the resource wrote ("7:30" is kept as "07:30").
    std::string defaultStart;
    std::int64_t stepMinutes = 15;
    FloatingLane floatingLane;
    Pile pile;

    // Reads `slots.json` of the resource folder. Throws std::runtime_error when it is
    // missing or malformed, or when its values cannot serve: week hours outside
    // 0 <= start < end <= 23, a duration or step that is not positive (the grid
    // divides by the step), a default start that is not a time of day, a share
    // outside 0 < share <= 1, or a row height or pile width that is not a positive
    // finite number.
    static SlotRules load(const std::filesystem::path& resourceFolder);
    static SlotRules fromJSON(const JSONValue& json);

    bool operator==(const SlotRules&) const = default;
};

} // namespace norvalle
