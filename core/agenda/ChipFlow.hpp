#pragma once

#include "core/agenda/Lane.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace norvalle {

// Bands flowed left to right as chips over lines of a given width.
struct ChipFlow {
    // At least one line; the last may be empty.
    std::vector<std::vector<LaneChip>> lines;
    // The bands that found no place, behind the "more" control.
    std::vector<AgendaBand> more;

    // A chip is as wide as its measure under the band's key, at most 200 (200
    // unmeasured) and at most `width`. Lines are added while fewer than `maxLines`
    // exist (0 or less: no limit); the rest goes to `more`, and chips at the end
    // of the last line make room for the "more" control.
    static ChipFlow flow(const std::vector<AgendaBand>& bands,
                         const std::map<std::string, double>& chipWidths, std::int64_t maxLines,
                         double width, double gap, double moreWidth);

    // How many of its first bands a flow reads the widths of, at most, when no chip is
    // narrower than `leastChip`: the flow stops at the first band that finds no line.
    // Every band when the lines are unlimited or the least chip is not positive.
    static std::size_t readCount(std::int64_t maxLines, double width, double gap, double leastChip);

    bool operator==(const ChipFlow&) const = default;
};

} // namespace norvalle
