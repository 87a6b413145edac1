#pragma once

#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

namespace norvalle {

// What the application knows about the floating lane of the week and day views.
struct LaneSpec {
    std::int64_t dayCount = 1;
    // Rows the lane may use, the row of the "more" control included.
    std::int64_t rows = 0;
    // Width available for a line of chips, in points.
    double width = 0;
    // Space after each chip.
    double gap = 0;
    // Width of the "more" control at the end of the last chip line.
    double moreWidth = 0;
    // Measured chip widths by AgendaBand::key.
    std::map<std::string, double> chipWidths;

    bool operator==(const LaneSpec&) const = default;
};

JSONValue toJSON(const LaneSpec& spec);
LaneSpec fromJSON(const JSONValue& json, std::type_identity<LaneSpec>);

} // namespace norvalle
