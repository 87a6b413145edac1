#include "app/shell/ScrolledSections.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// A page's scroll area asks the height of its sections at its width, so that the window
// sizes the tab to its wrapped texts, and scrolls only what the screen cannot hold.
class SectionsScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return widget() ? widget()->heightForWidth(width) : QScrollArea::heightForWidth(width);
    }
};

} // namespace

QVBoxLayout& scrolledSections(QWidget& tab) {
    auto* scroll = new SectionsScrollArea(&tab);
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
