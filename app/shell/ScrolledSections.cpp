#include "app/shell/ScrolledSections.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

namespace norvalle {

QVBoxLayout& scrolledSections(QWidget& tab) {
    auto* scroll = new QScrollArea(&tab);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The sections wrap to the tab's width: they scroll down, never sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    scroll->setWidget(page);
    auto* frame = new QVBoxLayout(&tab);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    return *column;
}

} // namespace norvalle
