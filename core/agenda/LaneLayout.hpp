#pragma once

#include "core/agenda/ChipFlow.hpp"
#include "core/agenda/Lane.hpp"
#include "core/agenda/LaneSpec.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace norvalle::Engine {

// A bar of its own, or a group of bands drawn as chips.
struct LaneUnit {
    struct Chips {
        LaneChipRow::Kind kind = LaneChipRow::Kind::late;
        std::vector<AgendaBand> bands;
        bool operator==(const Chips&) const = default;
    };

    std::variant<AgendaBand, Chips> value;

    static LaneUnit band(AgendaBand band) { return {std::move(band)}; }
    static LaneUnit chips(LaneChipRow::Kind kind, std::vector<AgendaBand> bands) {
        return {Chips{kind, std::move(bands)}};
    }

    bool operator==(const LaneUnit&) const = default;
};

inline constexpr std::int64_t noRowLimit = std::numeric_limits<std::int64_t>::max();

// Late markers gather in one chip group, bands open at both ends in another, each
// group at the place of its first band; every other band is a bar.
std::vector<LaneUnit> laneUnits(const std::vector<AgendaBand>& bands);

// Bars in the first row where their days are free, chip groups in whole rows of
// at most two lines; once something does not fit under `rowLimit`, it and
// everything after it is hidden. A band outside the day columns takes no cell.
Lane layLane(const std::vector<LaneUnit>& units, std::int64_t dayCount,
             const std::map<std::string, double>& chipWidths, std::int64_t rowLimit, double width,
             double gap, double moreWidth);

// The unfolded floating lane: laid without limit, and again within the spec's
// rows (keeping the last for the "more" control) when it needs more.
Lane lane(const std::vector<AgendaBand>& bands, const LaneSpec& spec);

// The rows `lane` gives one spec of bands, widths and measures for any number of rows
// the spec allows, from one layout of the bands.
class LaneRows {
public:
    // The spec's rows are not read.
    LaneRows(const std::vector<AgendaBand>& bands, const LaneSpec& spec);
    // lane(bands, spec).rows for a spec that allows `rows` rows.
    std::int64_t within(std::int64_t rows) const;

private:
    // The rows of the lane laid without limit.
    std::int64_t unlimited_;
};

// The folded floating lane: the bands that are not projections, in one line.
ChipFlow chipLine(const std::vector<AgendaBand>& bands, const LaneSpec& spec);

// The bands whose chip widths `lane` and `chipLine` read, when no chip is narrower than
// `leastChip`: the first few of each chip group, and no bar. A spec measuring only these
// lays the same lane as one measuring every band.
std::vector<AgendaBand> lanedChips(const std::vector<AgendaBand>& bands, const LaneSpec& spec,
                                   double leastChip);
std::vector<AgendaBand> lineChips(const std::vector<AgendaBand>& bands, const LaneSpec& spec,
                                  double leastChip);

ChipFlow chipFlow(const std::vector<AgendaBand>& bands, const LaneSpec& spec,
                  std::int64_t maxLines);

// floor(height × heightShare ÷ rowHeight), at least 2; 2 when the row height is
// not positive or a number is not finite.
std::int64_t floatingLaneRows(double height, double heightShare, double rowHeight);

} // namespace norvalle::Engine
