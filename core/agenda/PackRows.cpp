/*
 * Gives each agenda band its row in a grid of days. Bands without lateSince get a row each, while
 * the late markers share a block of rows that LateBlock fills cell by cell. The markers are placed
 * before the plain bands after them are numbered, since those start below however many rows the
 * block took.
 */
#include "core/agenda/PackRows.hpp"

#include <algorithm>
#include <cstddef>

namespace norvalle::Engine {
namespace {

bool isLateMarker(const AgendaBand& band) {
    return band.lateSince.has_value();
}

// Rows of day cells shared by the late markers.
class LateBlock {
public:
    // At least one column, so that the clamp in place has a valid range and a new row has a free
    // cell.
    explicit LateBlock(std::int64_t dayCount) : dayCount_(std::max<std::int64_t>(dayCount, 1)) {}

    // Places a marker at the first free day from `day` on, row by row from the top;
    // returns the row within the block and the day taken.
    std::pair<std::int64_t, std::int64_t> place(std::int64_t day) {
        day = std::clamp<std::int64_t>(day, 0, dayCount_ - 1);
        // Ends at the latest in a newly added row, where every cell is free. With 3 days and three
        // markers on day 1, the first two take days 1 and 2 of row 0 and the third takes day 1 of
        // row 1.
        for (std::size_t row = 0;; ++row) {
            if (row == taken_.size()) {
                taken_.emplace_back(static_cast<std::size_t>(dayCount_), false);
            }
            std::vector<bool>& cells = taken_[row];
            const auto free = std::find(cells.begin() + day, cells.end(), false);
            if (free != cells.end()) {
                *free = true;
                return {static_cast<std::int64_t>(row), free - cells.begin()};
            }
        }
    }

    std::int64_t rows() const { return static_cast<std::int64_t>(taken_.size()); }

private:
    std::int64_t dayCount_;
    std::vector<std::vector<bool>> taken_;
};

} // namespace

std::vector<AgendaBand> packRows(std::vector<AgendaBand> bands, std::int64_t dayCount) {
    const auto firstMarker = std::find_if(bands.begin(), bands.end(), isLateMarker);
    if (firstMarker == bands.end()) {
        std::int64_t row = 0;
        for (AgendaBand& band : bands) {
            band.row = row++;
        }
        return bands;
    }
    // Also the number of plain bands before the block, which therefore fill rows 0 to blockStart -
    // 1.
    const std::int64_t blockStart = firstMarker - bands.begin();
    std::vector<AgendaBand> before(bands.begin(), firstMarker);
    std::vector<AgendaBand> markers;
    std::vector<AgendaBand> after;
    for (auto band = firstMarker; band != bands.end(); ++band) {
        (isLateMarker(*band) ? markers : after).push_back(std::move(*band));
    }

    std::int64_t row = 0;
    for (AgendaBand& band : before) {
        band.row = row++;
    }
    LateBlock block(dayCount);
    for (AgendaBand& marker : markers) {
        const auto [blockRow, day] = block.place(marker.first);
        // The marker becomes one day wide at the cell it got, which may lie right of its own day.
        marker.first = day;
        marker.last = day;
        marker.row = blockStart + blockRow;
    }
    // With blockStart 2 and two rows of markers, the next plain band gets row 4.
    row = blockStart + block.rows();
    for (AgendaBand& band : after) {
        band.row = row++;
    }

    std::vector<AgendaBand> packed = std::move(before);
    packed.insert(packed.end(), std::make_move_iterator(markers.begin()),
                  std::make_move_iterator(markers.end()));
    packed.insert(packed.end(), std::make_move_iterator(after.begin()),
                  std::make_move_iterator(after.end()));
    return packed;
}

} // namespace norvalle::Engine
