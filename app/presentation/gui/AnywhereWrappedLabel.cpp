#include "app/presentation/gui/AnywhereWrappedLabel.hpp"

#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace norvalle {

namespace {

// The width a label asks for before it knows its own: a comfortable line of text.
constexpr int preferredLabelCharacters = 60;
// The least width: a few characters, as the text wraps anywhere.
constexpr int leastLabelCharacters = 8;

} // namespace

AnywhereWrappedLabel::AnywhereWrappedLabel(QWidget* parent) : PlainLabel(parent) {
    setWordWrap(true);
}

void AnywhereWrappedLabel::layOut(QTextLayout& layout, double width) const {
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

int AnywhereWrappedLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    QTextLayout layout;
    layOut(layout, width - margins.left() - margins.right());
    return static_cast<int>(std::ceil(layout.boundingRect().height())) + margins.top() +
           margins.bottom();
}

QSize AnywhereWrappedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().averageCharWidth() * preferredLabelCharacters + margins.left() +
                      margins.right();
    return {width, heightForWidth(width)};
}

QSize AnywhereWrappedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * leastLabelCharacters + margins.left() +
                margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

void AnywhereWrappedLabel::paintEvent(QPaintEvent*) {
    const QRect box = contentsRect();
    QTextLayout layout;
    layOut(layout, box.width());
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, box.topLeft());
}

} // namespace norvalle
