#include "app/agenda/ScrollWhenShort.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

namespace norvalle {

ScrollWhenShort::ScrollWhenShort(QWidget* content, QWidget* parent, int leastLines)
    : QScrollArea(parent), leastLines_(leastLines) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The content paints its own background over the screen's.
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    content->setAutoFillBackground(false);
}

int ScrollWhenShort::contentHeight() const {
    const QWidget* content = widget();
    if (!content)
        return 0;
    const int width = viewport()->width();
    if (content->hasHeightForWidth() && width > 0)
        return content->heightForWidth(width);
    return content->sizeHint().height();
}

QSize ScrollWhenShort::sizeHint() const {
    const QWidget* content = widget();
    const int width = content ? content->sizeHint().width() : 0;
    return {width, contentHeight()};
}

QSize ScrollWhenShort::minimumSizeHint() const {
    const QWidget* content = widget();
    const int width = content ? content->minimumSizeHint().width() : 0;
    return {width, std::min(contentHeight(), leastLines_ * fontMetrics().height())};
}

void ScrollWhenShort::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A new width may wrap the content onto another number of lines.
    if (const int height = contentHeight(); height != lastContentHeight_) {
        lastContentHeight_ = height;
        updateGeometry();
    }
}

bool ScrollWhenShort::eventFilter(QObject* watched, QEvent* event) {
    // The widget's own layout asks for its new size after a change of its parts; the
    // area asks its layout in turn, which reads the widget's height again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace norvalle
