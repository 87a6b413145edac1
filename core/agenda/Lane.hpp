#pragma once

#include "core/agenda/AgendaBand.hpp"
#include "core/base/RawValue.hpp"

#include <cstdint>
#include <vector>

namespace norvalle {

// A band drawn as a small label in a flowed line of chips.
struct LaneChip {
    AgendaBand band;
    // Left edge from the start of its line, in points.
    double x = 0;
    double width = 0;

    bool operator==(const LaneChip&) const = default;
};

// One lane row filled by a line of chips.
struct LaneChipRow {
    // Late markers, or bands open over the whole visible range.
    enum class Kind { late, open };

    std::int64_t row = 0;
    Kind kind = Kind::late;
    std::vector<LaneChip> chips;
    // The bands behind the "more" control at the end of this line; only on the last
    // line of a chip group.
    std::vector<AgendaBand> more;

    bool operator==(const LaneChipRow&) const = default;
};

template <> struct RawValues<LaneChipRow::Kind> {
    static constexpr std::string_view name = "LaneChipRow.Kind";
    static constexpr std::array<std::string_view, 2> texts = {"late", "open"};
};

// The laid-out floating lane.
struct Lane {
    // The bars, each with its row, in unit order.
    std::vector<AgendaBand> bands;
    std::vector<LaneChipRow> chipRows;
    // What did not fit, in unit order.
    std::vector<AgendaBand> hidden;
    // Rows the lane needs, the row of the "more" control included.
    std::int64_t rows = 0;

    bool operator==(const Lane&) const = default;
};

} // namespace norvalle
