/*
 * Lays tiles out in rows of equal columns and reports the height this takes for a given width. One
 * routine, layOut, does both the measuring and the placing, so the reported height agrees with the
 * rows as placed. Heights are kept per width, and a change of tiles or columns has to clear them
 * before anything is measured again. The tiles are placed by hand, without a Qt layout, on each
 * such change and on each resize.
 */
#include "app/editor/TileGrid.hpp"

#include "app/editor/SuggestionTile.hpp"

#include <QResizeEvent>
#include <algorithm>
#include <unordered_set>

namespace norvalle {

namespace {

// The width a tile asks for when the grid has not been given one yet.
constexpr int hintColumnWidth = 160;

} // namespace

TileGrid::TileGrid(int gap, QWidget* parent) : QWidget(parent), gap_(gap) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a surrounding layout would not ask heightForWidth and would give the grid
    // a height that ignores wrapping.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileGrid::setColumns(int columns) {
    columns = std::max(1, columns);
    if (columns == columns_)
        return;
    columns_ = columns;
    heights_.clear();
    updateGeometry();
    layOut(width(), true);
}

void TileGrid::setShown(std::vector<SuggestionTile*> tiles) {
    if (tiles == shown_)
        return;
    const std::unordered_set<SuggestionTile*> kept(tiles.begin(), tiles.end());
    for (SuggestionTile* tile : shown_)
        if (!kept.contains(tile))
            tile->hide();
    shown_ = std::move(tiles);
    heights_.clear();
    layOut(width(), true);
    for (SuggestionTile* tile : shown_)
        tile->show();
    updateGeometry();
}

int TileGrid::columnWidth(int width) const {
    // With 500 points, 3 columns and a gap of 10, a column gets (500 - 20) / 3 = 160. The lower
    // limit keeps a very narrow grid from asking tiles for a width of zero or less.
    return std::max(1, (width - (columns_ - 1) * gap_) / columns_);
}

int TileGrid::layOut(int width, bool place) const {
    const int column = columnWidth(width);
    int top = 0;
    for (std::size_t first = 0; first < shown_.size(); first += std::size_t(columns_)) {
        const std::size_t end = std::min(shown_.size(), first + std::size_t(columns_));
        int rowHeight = 0;
        for (std::size_t index = first; index < end; ++index)
            rowHeight = std::max(rowHeight, shown_[index]->heightForWidth(column));
        if (place)
            for (std::size_t index = first; index < end; ++index)
                shown_[index]->setGeometry(int(index - first) * (column + gap_), top, column,
                                           rowHeight);
        top += rowHeight + gap_;
    }
    // Each row added a gap below itself; the last one is taken off again.
    return shown_.empty() ? 0 : top - gap_;
}

int TileGrid::firstRowHeight(const std::vector<SuggestionTile*>& tiles, int width) const {
    const int column = columnWidth(width);
    const std::size_t end = std::min(tiles.size(), std::size_t(columns_));
    int rowHeight = 0;
    for (std::size_t index = 0; index < end; ++index)
        rowHeight = std::max(rowHeight, tiles[index]->heightForWidth(column));
    return rowHeight;
}

int TileGrid::heightForWidth(int width) const {
    if (const auto known = heights_.find(width); known != heights_.end())
        return known->second;
    // A long resize asks for many widths, so the store is emptied once it holds eight.
    if (heights_.size() >= 8)
        heights_.clear();
    return heights_.emplace(width, layOut(width, false)).first->second;
}

QSize TileGrid::sizeHint() const {
    const int hintWidth = columns_ * hintColumnWidth + (columns_ - 1) * gap_;
    // The height at the width the grid has, so that the tiles' heights are not asked
    // for a second width.
    return {hintWidth, heightForWidth(width() > 0 ? width() : hintWidth)};
}

QSize TileGrid::minimumSizeHint() const {
    // Lets the surrounding layout make the grid narrower than its hint.
    return {0, 0};
}

void TileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut(event->size().width(), true);
}

} // namespace norvalle
