/*
 * An event filter on the search field and on the watched tiles turns key presses into submitting,
 * clicking a tile or moving the focus. The watched object decides which handler gets the key; a
 * handler that returns true ends the event there, and one that returns false leaves it to the
 * widget. The shown tiles are asked for again at each move, so the list may change between two
 * keys without this class being told.
 */
#include "app/editor/PickerKeys.hpp"

#include "app/editor/SuggestionTile.hpp"
#include "app/editor/TileWalk.hpp"
#include "app/presentation/gui/QtKeyArrow.hpp"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <algorithm>

namespace norvalle {

namespace {

bool isReturn(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PickerKeys::PickerKeys(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {
    parts_.search.installEventFilter(this);
}

void PickerKeys::watch(SuggestionTile& tile) {
    tile.installEventFilter(this);
}

bool PickerKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // The type check above makes this cast valid. In the next test Return passes with any modifier
    // held, and the keypad flag is masked out because macOS sets it on ordinary arrow keys.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Arrows with a modifier keep their own meanings: Shift selects, Ctrl moves by word.
    if (!isReturn(key.key()) && (key.modifiers() & ~Qt::KeypadModifier))
        return false;
    if (watched == &parts_.search)
        return searchKey(key.key());
    if (auto* tile = dynamic_cast<SuggestionTile*>(watched))
        return tileKey(*tile, key.key());
    return false;
}

bool PickerKeys::searchKey(int key) {
    if (isReturn(key)) {
        parts_.submit();
        return true;
    }
    if (key != Qt::Key_Down)
        return false;
    const ShownTiles shown = parts_.shown();
    if (shown.sections.empty())
        return false;
    // ShownTiles promises that a section holds at least one tile, so the inner front() relies on
    // the callback leaving out empty sections.
    focusTile(*shown.sections.front().front());
    return true;
}

bool PickerKeys::tileKey(SuggestionTile& tile, int key) {
    if (isReturn(key)) {
        tile.click();
        return true;
    }
    const std::optional<KeyArrow> step = keyArrowOf(key);
    if (!step)
        return false;
    // The sections are joined into one flat list with their sizes beside it, so that a single
    // index names a tile: with sections of 3 and 5 tiles, the second tile of the second section
    // has index 4.
    const ShownTiles shown = parts_.shown();
    std::vector<SuggestionTile*> tiles;
    std::vector<std::size_t> sizes;
    for (const std::vector<SuggestionTile*>& section : shown.sections) {
        tiles.insert(tiles.end(), section.begin(), section.end());
        sizes.push_back(section.size());
    }
    const auto found = std::find(tiles.begin(), tiles.end(), &tile);
    if (found == tiles.end())
        return false;
    // A column count of zero is raised to one. An empty result sends the focus to the search
    // field.
    const std::optional<std::size_t> next = tileAfterStep(
        sizes, std::max<std::size_t>(1, shown.columns), std::size_t(found - tiles.begin()), *step);
    if (next)
        focusTile(*tiles[*next]);
    else
        parts_.search.setFocus(Qt::OtherFocusReason);
    return true;
}

void PickerKeys::focusTile(SuggestionTile& tile) {
    tile.setFocus(Qt::OtherFocusReason);
    // The tile shows in whichever area scrolls the suggestions now.
    for (QWidget* above = tile.parentWidget(); above; above = above->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(above))
            area->ensureWidgetVisible(&tile);
}

} // namespace norvalle
