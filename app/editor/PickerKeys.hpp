#pragma once

// The keyboard of the new-thing picker. Down in the search field goes to the first tile
// shown; the arrows walk the tiles (TileWalk.hpp), Up from their first row back to the
// search field; Return or Enter on a tile takes its ready-made thing. Return or Enter in
// the search field submits the typed sentence when there is one and otherwise does
// nothing: either way it goes no further, so no default button of the sheet acts on it.

#include <QObject>
#include <functional>
#include <vector>

class QLineEdit;

namespace norvalle {

class SuggestionTile;

class PickerKeys final : public QObject {
public:
    // The tiles shown, section by section, in order (every section holds one), in grids
    // of the same number of columns.
    struct ShownTiles {
        std::vector<std::vector<SuggestionTile*>> sections;
        std::size_t columns = 1;
    };
    struct Parts {
        QLineEdit& search;
        std::function<ShownTiles()> shown;
        // Return or Enter in the search field.
        std::function<void()> submit;
    };

    PickerKeys(Parts parts, QObject* parent);

    // Hears the keys of a tile; each tile is watched once, when it is made.
    void watch(SuggestionTile& tile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool searchKey(int key);
    bool tileKey(SuggestionTile& tile, int key);
    // Gives a tile the focus and scrolls it into view.
    static void focusTile(SuggestionTile& tile);

    Parts parts_;
};

} // namespace norvalle
