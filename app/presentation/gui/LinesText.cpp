/*
 * Lays a text out in a limited number of lines to measure it, paint it and decide whether it needs
 * a tooltip. Each of these builds a fresh QTextLayout through laidOut, so nothing is cached and
 * the measured height matches the painted lines at the same width. A change of text, line limit,
 * width or font decides the tooltip again.
 */
#include "app/presentation/gui/LinesText.hpp"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace norvalle {
namespace {

// The lines of the text at the width, each with its text range.
std::vector<QTextLine> laidOut(QTextLayout& layout, int width, int maxLines) {
    // The lines point into the layout's own data, so the caller must keep the layout alive while
    // it uses them.
    std::vector<QTextLine> lines;
    layout.beginLayout();
    double y = 0;
    while (int(lines.size()) < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Callers pass their width unchecked; a zero or negative one still gets a pixel.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.push_back(line);
    }
    layout.endLayout();
    return lines;
}

} // namespace

LinesText::LinesText(QString text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), maxLines_(maxLines) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LinesText::setText(QString text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    updateGeometry();
    updateToolTip();
    update();
}

void LinesText::setMaxLines(int maxLines) {
    if (maxLines == maxLines_)
        return;
    maxLines_ = maxLines;
    updateGeometry();
    updateToolTip();
    update();
}

bool LinesText::isCut() const {
    QTextLayout layout(text_, font());
    const std::vector<QTextLine> lines = laidOut(layout, width(), maxLines_);
    // If the last line starts at 30 and holds 12 characters, it ends at 42; a text of 50 is then
    // cut.
    return !lines.empty() && lines.back().textStart() + lines.back().textLength() < text_.size();
}

void LinesText::updateToolTip() {
    setToolTip(isCut() ? text_ : QString());
}

void LinesText::resizeEvent(QResizeEvent*) {
    updateToolTip();
}

void LinesText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        updateToolTip();
    QWidget::changeEvent(event);
}

int LinesText::lineCount(int width) const {
    QTextLayout layout(text_, font());
    return int(laidOut(layout, width, maxLines_).size());
}

int LinesText::heightForWidth(int width) const {
    QTextLayout layout(text_, font());
    double height = 0;
    for (const QTextLine& line : laidOut(layout, width, maxLines_))
        height += line.height();
    // Rounded up, so that a fraction of a pixel does not clip the last line.
    return int(std::ceil(height));
}

QSize LinesText::sizeHint() const {
    const int width = fontMetrics().averageCharWidth() * 40;
    return {width, heightForWidth(width)};
}

QSize LinesText::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()};
}

void LinesText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QTextLayout layout(text_, font());
    const std::vector<QTextLine> lines = laidOut(layout, width(), maxLines_);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QTextLine& line = lines[index];
        // Text can be left over only after the last line, so the earlier ones are drawn as they
        // were laid out.
        const bool cut =
            index + 1 == lines.size() && line.textStart() + line.textLength() < text_.size();
        if (!cut) {
            line.draw(&painter, QPointF(0, 0));
            continue;
        }
        // The last line shown, with what follows it elided.
        const QString rest = text_.mid(line.textStart()).simplified();
        // drawText expects a baseline, hence the line's top plus its ascent. The elision gets all
        // the remaining text, not just this line's, so part of the next word can fill the room
        // before the ellipsis; simplified turns line breaks into spaces.
        painter.drawText(QPointF(0, line.y() + line.ascent()),
                         fontMetrics().elidedText(rest, Qt::ElideRight, width()));
    }
}

} // namespace norvalle
