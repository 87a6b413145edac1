#include "app/presentation/gui/SheetHeight.hpp"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace norvalle {

void fitToContentHeight(QWidget& sheet, const QWidget& framed) {
    const QSize wanted = sheet.sizeHint();
    const int titleBar = framed.frameGeometry().height() - framed.height();
    const int free = framed.screen() ? framed.screen()->availableGeometry().height() - titleBar
                                     : wanted.height();
    sheet.resize(wanted.width(), std::min(wanted.height(), free));
}

} // namespace norvalle
