/*
 * Turns Qt's four arrow key codes into the agenda's own arrows; every other code gives an empty
 * optional.
 */
#include "app/presentation/gui/QtKeyArrow.hpp"

#include <Qt>

namespace norvalle {

std::optional<KeyArrow> keyArrowOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Up:
        return KeyArrow::up;
    case Qt::Key_Down:
        return KeyArrow::down;
    case Qt::Key_Left:
        return KeyArrow::left;
    case Qt::Key_Right:
        return KeyArrow::right;
    default:
        return std::nullopt;
    }
}

} // namespace norvalle
