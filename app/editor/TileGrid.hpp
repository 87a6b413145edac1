#pragma once

// The tiles of one kind's section in the new-thing picker, in columns of equal width
// with the same gap between columns and between rows, each row as high as its highest
// tile. The grid keeps its tiles: another query shows another list of the same tiles,
// and the ones left out are hidden, not deleted.

#include <QWidget>
#include <map>
#include <vector>

namespace norvalle {

class SuggestionTile;

class TileGrid final : public QWidget {
public:
    explicit TileGrid(int gap, QWidget* parent = nullptr);

    // At least one column.
    void setColumns(int columns);
    int columns() const { return columns_; }

    // The tiles to show, in order, each a child of this grid; the grid's other tiles are
    // hidden. A list equal to the one shown changes nothing.
    void setShown(std::vector<SuggestionTile*> tiles);
    const std::vector<SuggestionTile*>& shown() const { return shown_; }

    // The height the first row of `tiles` would take in `width`, shown or not; 0 with no
    // tile.
    int firstRowHeight(const std::vector<SuggestionTile*>& tiles, int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int columnWidth(int width) const;
    // The height of the rows in `width`; places the tiles as well when asked.
    int layOut(int width, bool place) const;

    int gap_;
    int columns_ = 1;
    std::vector<SuggestionTile*> shown_;
    // The heights for the widths asked since the tiles or the columns last changed.
    mutable std::map<int, int> heights_;
};

} // namespace norvalle
