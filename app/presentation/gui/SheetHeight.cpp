#include "app/presentation/gui/SheetHeight.hpp"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace norvalle {

void fitToContentHeight(QWidget& sheet, const QWidget& framed) {
    const QSize wanted = sheet.sizeHint();
    const QSize framing = framed.frameGeometry().size() - framed.size();
    const QScreen* screen = framed.screen();
    if (!screen) {
        sheet.resize(wanted);
        return;
    }
    const QRect available = screen->availableGeometry();
    sheet.resize(wanted.width(), std::min(wanted.height(), available.height() - framing.height()));
    // Grown, it is centred over its window again and kept inside the screen, its frame
    // included.
    QRect place(QPoint(), sheet.size() + framing);
    place.moveCenter(framed.frameGeometry().center());
    place.moveLeft(
        std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(
        std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    sheet.move(place.topLeft());
}

} // namespace norvalle
