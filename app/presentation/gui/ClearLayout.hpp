#pragma once

#include <QLayout>
#include <QLayoutItem>
#include <QWidget>

namespace norvalle {

// Takes every item out of the layout, deleting it with its widget.
inline void clearLayout(QLayout& layout) {
    while (QLayoutItem* item = layout.takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace norvalle
