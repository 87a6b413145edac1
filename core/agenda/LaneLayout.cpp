/*
 * Lays bands out as the rows of a floating lane. Bands are first gathered into units, bars and
 * chip groups, and the units then go in order through a grid that records which day cells are
 * taken and builds up the `Lane`. The layout runs once without a row limit, and a second time with
 * one only when the first needs more rows than the spec allows. The helpers that pick which chips
 * to measure repeat the grouping, filtering and line limits of the layout, so these must change
 * together.
 */
#include "core/agenda/LaneLayout.hpp"

#include "core/agenda/FiniteGeometry.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

namespace norvalle::Engine {
namespace {

// Lateness is tested first, so a late band that also runs past both ends of the range joins the
// late group.
std::optional<LaneChipRow::Kind> chipKind(const AgendaBand& band) {
    if (band.style == AgendaBand::Style::late) {
        return LaneChipRow::Kind::late;
    }
    if (band.continuesBefore && band.continuesAfter) {
        return LaneChipRow::Kind::open;
    }
    return std::nullopt;
}

// The lane's rows of day cells and what has been placed in them.
class LaneGrid {
public:
    LaneGrid(std::int64_t dayCount, std::int64_t rowLimit)
        : dayCount_(std::max<std::int64_t>(dayCount, 0)), rowLimit_(rowLimit) {}

    void placeBar(AgendaBand band) {
        // Once something is hidden, later bars are too, even where an earlier row has room, so the
        // hidden list stays in unit order.
        if (!lane_.hidden.empty()) {
            lane_.hidden.push_back(std::move(band));
            return;
        }
        // Clipping keeps the cell indexes within the row. A band wholly outside the columns ends
        // with `from` above `to`, so the loops over days do nothing.
        const std::int64_t from = std::max<std::int64_t>(0, band.first);
        const std::int64_t to = std::min(dayCount_ - 1, band.last);
        std::int64_t row = 0;
        // Stops at the first row free on every day of the bar, or one past the last row, which
        // then becomes a new row. Over three days, bars on days 0 to 1, 1 to 2 and 2 alone get
        // rows 0, 1 and 0.
        while (row < rowCount() && !isFree(row, from, to)) {
            ++row;
        }
        if (row >= rowLimit_) {
            lane_.hidden.push_back(std::move(band));
            return;
        }
        ensureRow(row);
        take(row, from, to);
        band.row = row;
        lane_.bands.push_back(std::move(band));
    }

    // Takes the flow's lines and bands: a group's "more" may hold thousands of them.
    void placeChips(const LaneUnit::Chips& group, ChipFlow flow) {
        if (!lane_.hidden.empty()) {
            lane_.hidden.insert(lane_.hidden.end(), group.bands.begin(), group.bands.end());
            return;
        }
        // Chips start below all existing rows and take whole rows, while later bars may still fill
        // gaps in the rows above.
        const std::int64_t base = rowCount();
        for (std::size_t line = 0; line < flow.lines.size(); ++line) {
            const std::int64_t row = base + static_cast<std::int64_t>(line);
            if (row >= rowLimit_) {
                // `more` is moved out only with the last line, so here the flow still holds it.
                hideFrom(std::move(flow), line);
                return;
            }
            ensureRow(row);
            take(row, 0, dayCount_ - 1);
            const bool isLast = line + 1 == flow.lines.size();
            lane_.chipRows.push_back({row, group.kind, std::move(flow.lines[line]),
                                      isLast ? std::move(flow.more) : std::vector<AgendaBand>{}});
        }
    }

    Lane finished() && {
        // Something is hidden only when the rows within the limit are used up, and the added row
        // holds the "more" control. Under `noRowLimit` nothing is hidden, so the sum is not
        // reached and cannot overflow.
        lane_.rows = lane_.hidden.empty() ? rowCount() : rowLimit_ + 1;
        return std::move(lane_);
    }

private:
    std::int64_t rowCount() const { return static_cast<std::int64_t>(cells_.size()); }

    bool isFree(std::int64_t row, std::int64_t from, std::int64_t to) const {
        const auto& cells = cells_[static_cast<std::size_t>(row)];
        for (std::int64_t day = from; day <= to; ++day) {
            if (cells[static_cast<std::size_t>(day)]) {
                return false;
            }
        }
        return true;
    }

    void ensureRow(std::int64_t row) {
        while (rowCount() <= row) {
            cells_.emplace_back(static_cast<std::size_t>(dayCount_), false);
        }
    }

    void take(std::int64_t row, std::int64_t from, std::int64_t to) {
        auto& cells = cells_[static_cast<std::size_t>(row)];
        for (std::int64_t day = from; day <= to; ++day) {
            cells[static_cast<std::size_t>(day)] = true;
        }
    }

    void hideFrom(ChipFlow flow, std::size_t firstLine) {
        for (std::size_t line = firstLine; line < flow.lines.size(); ++line) {
            for (LaneChip& chip : flow.lines[line]) {
                lane_.hidden.push_back(std::move(chip.band));
            }
        }
        lane_.hidden.insert(lane_.hidden.end(), std::make_move_iterator(flow.more.begin()),
                            std::make_move_iterator(flow.more.end()));
    }

    std::int64_t dayCount_;
    std::int64_t rowLimit_;
    std::vector<std::vector<bool>> cells_;
    Lane lane_;
};

} // namespace

std::vector<LaneUnit> laneUnits(const std::vector<AgendaBand>& bands) {
    // Each group's size first, so that a group of thousands is filled without growing.
    std::size_t groupSizes[2] = {0, 0};
    for (const AgendaBand& band : bands)
        if (const auto kind = chipKind(band))
            ++groupSizes[static_cast<std::size_t>(*kind)];
    std::vector<LaneUnit> units;
    units.reserve(bands.size() - groupSizes[0] - groupSizes[1] + 2);
    // The position of each group in `units`, indexed like `groupSizes` by the numeric value of the
    // kind; another kind would need larger arrays.
    std::optional<std::size_t> groupAt[2];
    for (const AgendaBand& band : bands) {
        const auto kind = chipKind(band);
        if (!kind) {
            units.push_back(LaneUnit::band(band));
            continue;
        }
        const auto group = static_cast<std::size_t>(*kind);
        auto& at = groupAt[group];
        // The group takes its place at its first member and later ones join it there: bar, late,
        // bar, late gives a bar, a group of two and a bar.
        if (!at) {
            at = units.size();
            std::vector<AgendaBand> members;
            members.reserve(groupSizes[group]);
            units.push_back(LaneUnit::chips(*kind, std::move(members)));
        }
        std::get<LaneUnit::Chips>(units[*at].value).bands.push_back(band);
    }
    return units;
}

Lane layLane(const std::vector<LaneUnit>& units, std::int64_t dayCount,
             const std::map<std::string, double>& chipWidths, std::int64_t rowLimit, double width,
             double gap, double moreWidth) {
    LaneGrid grid(dayCount, rowLimit);
    for (const LaneUnit& unit : units) {
        if (const auto* band = std::get_if<AgendaBand>(&unit.value)) {
            grid.placeBar(*band);
            continue;
        }
        const auto& group = std::get<LaneUnit::Chips>(unit.value);
        grid.placeChips(group, ChipFlow::flow(group.bands, chipWidths, EngineConfig::chipGroupLines,
                                              width, gap, moreWidth));
    }
    return std::move(grid).finished();
}

// One layout without a limit is enough, since `within` needs only its row count.
LaneRows::LaneRows(const std::vector<AgendaBand>& bands, const LaneSpec& spec)
    : unlimited_(layLane(laneUnits(bands), spec.dayCount, spec.chipWidths, noRowLimit, spec.width,
                         spec.gap, spec.moreWidth)
                     .rows) {}

// With 5 rows needed, allowing 7 gives 5, allowing 3 gives 3, and allowing 0 gives 1, the "more"
// row alone.
std::int64_t LaneRows::within(std::int64_t rows) const {
    // Laid again within fewer rows, the lane is the same up to the first thing that no
    // longer fits: that thing is hidden, and the row of the "more" control ends it.
    return rows >= unlimited_ ? unlimited_ : std::max<std::int64_t>(1, rows);
}

Lane lane(const std::vector<AgendaBand>& bands, const LaneSpec& spec) {
    const std::vector<LaneUnit> units = laneUnits(bands);
    Lane unlimited = layLane(units, spec.dayCount, spec.chipWidths, noRowLimit, spec.width,
                             spec.gap, spec.moreWidth);
    if (spec.rows >= unlimited.rows) {
        return unlimited;
    }
    // One row is held back for the "more" control: with 4 rows allowed, units fill 3 and
    // `finished` reports 4.
    return layLane(units, spec.dayCount, spec.chipWidths, std::max<std::int64_t>(0, spec.rows - 1),
                   spec.width, spec.gap, spec.moreWidth);
}

ChipFlow chipLine(const std::vector<AgendaBand>& bands, const LaneSpec& spec) {
    std::vector<AgendaBand> current;
    std::copy_if(bands.begin(), bands.end(), std::back_inserter(current),
                 [](const AgendaBand& band) { return !band.isProjection(); });
    return chipFlow(current, spec, 1);
}

std::vector<AgendaBand> lanedChips(const std::vector<AgendaBand>& bands, const LaneSpec& spec,
                                   double leastChip) {
    const std::size_t perGroup =
        ChipFlow::readCount(EngineConfig::chipGroupLines, spec.width, spec.gap, leastChip);
    std::vector<AgendaBand> read;
    std::size_t taken[2] = {0, 0};
    for (const AgendaBand& band : bands) {
        const auto kind = chipKind(band);
        // Bars have no kind and are neither counted nor returned. Each group has its own count, so
        // many late markers do not crowd out open bands.
        if (kind && taken[static_cast<std::size_t>(*kind)]++ < perGroup) {
            read.push_back(band);
        }
    }
    return read;
}

std::vector<AgendaBand> lineChips(const std::vector<AgendaBand>& bands, const LaneSpec& spec,
                                  double leastChip) {
    const std::size_t count = ChipFlow::readCount(1, spec.width, spec.gap, leastChip);
    std::vector<AgendaBand> read;
    for (const AgendaBand& band : bands) {
        if (read.size() == count) {
            break;
        }
        // The same filter as in `chipLine`; a projection must not use up a place in the count.
        if (!band.isProjection()) {
            read.push_back(band);
        }
    }
    return read;
}

ChipFlow chipFlow(const std::vector<AgendaBand>& bands, const LaneSpec& spec,
                  std::int64_t maxLines) {
    return ChipFlow::flow(bands, spec.chipWidths, maxLines, spec.width, spec.gap, spec.moreWidth);
}

std::int64_t floatingLaneRows(double height, double heightShare, double rowHeight) {
    // Written as a negation so that NaN is caught along with zero and negative heights.
    if (!(rowHeight > 0)) {
        return EngineConfig::floatingLaneRowsWithoutRowHeight;
    }
    const double share = height * heightShare / rowHeight;
    if (!std::isfinite(share)) {
        return EngineConfig::fewestFloatingLaneRows;
    }
    // A height of 600 with a share of 0.25 and rows of 40 gives 3.75, so 3 rows.
    return std::max(EngineConfig::fewestFloatingLaneRows, flooredCount(share));
}

} // namespace norvalle::Engine
