/*
 * Measures and paints through one function, arrange, which breaks the text into lines and finds
 * the picture's place after the last one. heightForWidth, markRect and paintEvent each run it
 * afresh on the width inside the margins, so the height asked for and the place drawn agree.
 * Nothing of the layout is kept between calls; a change of picture only has to ask for new
 * geometry and a repaint.
 */
#include "app/editor/MarkedLabel.hpp"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace norvalle {

MarkedLabel::MarkedLabel(const QString& text, QWidget* parent) : PlainLabel(text, parent) {
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MarkedLabel::setMark(const QPixmap& mark) {
    if (mark.isNull() && mark_.isNull())
        return;
    mark_ = mark;
    updateGeometry();
    update();
}

QSizeF MarkedLabel::markSize() const {
    // In layout units, not pixels: a picture 32 pixels wide with a pixel ratio of 2 counts as 16.
    return mark_.isNull() ? QSizeF() : mark_.deviceIndependentSize();
}

MarkedLabel::Arranged MarkedLabel::arrange(QTextLayout& layout, double width) const {
    layout.setText(text());
    layout.setFont(font());
    QTextOption option(Qt::AlignLeading);
    // A single word wider than the label is broken inside rather than running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font());
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    Arranged arranged;
    // The height is never less than one line of the font.
    arranged.height = std::max(y, metrics.height());
    if (mark_.isNull())
        return arranged;
    const QSizeF size = markSize();
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    QPointF lineOrigin(0, 0);
    double lineHeight = metrics.height();
    double after = 0;
    if (layout.lineCount() > 0) {
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        lineOrigin = last.position();
        lineHeight = last.height();
        after = last.naturalTextWidth() + space;
    }
    // No room left on the last line: the picture starts the next one.
    if (after > 0 && after + size.width() > width) {
        // With a width of 100, a last line of 90, a space of 4 and a picture of 16, the end would
        // be 110, so the picture moves down and the height grows by one line. The test for a
        // positive offset keeps a picture already at a line's start where it is, however wide.
        lineOrigin.ry() += lineHeight;
        lineHeight = metrics.height();
        after = 0;
        arranged.height += lineHeight;
    }
    // The picture is centred on its line: 16 high on a line of 20, it starts 2 below the line's
    // top.
    arranged.mark = QRectF(
        QPointF(lineOrigin.x() + after, lineOrigin.y() + (lineHeight - size.height()) / 2), size);
    return arranged;
}

QSize MarkedLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    double width = metrics.horizontalAdvance(text());
    if (!mark_.isNull())
        width += metrics.horizontalAdvance(QLatin1Char(' ')) + markSize().width();
    const QMargins margins = contentsMargins();
    // Rounding up and two spare pixels keep a fraction of a pixel from wrapping the text at its
    // own hinted width: 100.3 gives 103 before the margins.
    const int hinted = int(std::ceil(width)) + 2 + margins.left() + margins.right();
    return {hinted, heightForWidth(hinted)};
}

QSize MarkedLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    // At its narrowest the label holds about eight average characters, or the picture if that is
    // wider.
    const int width = int(std::ceil(std::max(metrics.averageCharWidth() * 8, markSize().width())));
    return {width, heightForWidth(width)};
}

int MarkedLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    QTextLayout layout;
    // Margins wider than the label would leave a negative width, so at least 1 goes to the layout.
    const Arranged arranged =
        arrange(layout, std::max(1, width - margins.left() - margins.right()));
    return int(std::ceil(arranged.height)) + margins.top() + margins.bottom();
}

QRectF MarkedLabel::markRect() const {
    if (mark_.isNull())
        return {};
    QTextLayout layout;
    const QRect box = contentsRect();
    return arrange(layout, box.width()).mark.translated(box.topLeft());
}

void MarkedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QTextLayout layout;
    const QRect box = contentsRect();
    const Arranged arranged = arrange(layout, box.width());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, box.topLeft());
    // The target is in layout units and the source in the picture's own pixels, so a
    // high-resolution picture is drawn whole at its intended size.
    if (!mark_.isNull())
        painter.drawPixmap(arranged.mark.translated(box.topLeft()), mark_, QRectF(mark_.rect()));
}

} // namespace norvalle
