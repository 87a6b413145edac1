/*
 * Measures, hit-tests and paints the text through the same layOut, made afresh each time, so that
 * the height asked for, the position under the pointer and the lines drawn agree. The mouse and
 * key handlers turn events into text positions and pass them to select(), which alone changes the
 * selection; painting and copying read it from there.
 */
#include "app/presentation/gui/AnywhereWrappedLabel.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace norvalle {

namespace {

// The width a label asks for before it knows its own: a comfortable line of text.
constexpr int preferredLabelCharacters = 60;
// The least width: a few characters, as the text wraps anywhere.
constexpr int leastLabelCharacters = 8;

} // namespace

AnywhereWrappedLabel::AnywhereWrappedLabel(QWidget* parent) : PlainLabel(parent) {
    // Word wrap also makes QLabel's size policy depend on width, so that a parent layout asks
    // heightForWidth.
    setWordWrap(true);
}

void AnywhereWrappedLabel::setSelectable(bool selectable) {
    selectable_ = selectable;
    // The copy and select-all keys reach the label only while it has the focus, which a click
    // gives it.
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
    setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    select(0, 0);
}

QString AnywhereWrappedLabel::selectedText() const {
    // A drag may run backwards: anchor 7 and position 3 give the four characters from 3.
    const int from = std::min(anchor_, position_);
    return text().mid(from, std::max(anchor_, position_) - from);
}

void AnywhereWrappedLabel::select(int anchor, int position) {
    const int length = int(text().size());
    // Both ends are held within the text, and an unchanged selection returns early without a
    // repaint.
    anchor = std::clamp(anchor, 0, length);
    position = std::clamp(position, 0, length);
    if (anchor == anchor_ && position == position_)
        return;
    anchor_ = anchor;
    position_ = position;
    update();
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
        // Margins can leave no width or less, so a line gets at least one pixel. The width must be
        // set before the height is read, as it decides what fits on the line.
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// A point above the text gives its start and one below the last line its end, so a drag that
// leaves the label still selects up to that end.
int AnywhereWrappedLabel::positionAt(QPointF point) const {
    const QRect box = contentsRect();
    QTextLayout layout;
    layOut(layout, box.width());
    const QPointF at = point - box.topLeft();
    if (layout.lineCount() == 0)
        return 0;
    if (at.y() < 0)
        return 0;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        if (at.y() < line.y() + line.height())
            return line.xToCursor(at.x());
    }
    return int(text().size());
}

int AnywhereWrappedLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    QTextLayout layout;
    layOut(layout, width - margins.left() - margins.right());
    // Rounded up, so that a fractional height does not cut the last line: 40.2 becomes 41.
    return static_cast<int>(std::ceil(layout.boundingRect().height())) + margins.top() +
           margins.bottom();
}

QSize AnywhereWrappedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().averageCharWidth() * preferredLabelCharacters + margins.left() +
                      margins.right();
    // heightForWidth takes the margins off again, so the height is that of the text wrapped at the
    // preferred width.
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
    // An enabled label takes the active colours even while its window is inactive.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    QList<QTextLayout::FormatRange> selections;
    if (anchor_ != position_) {
        QTextLayout::FormatRange selected;
        selected.start = std::min(anchor_, position_);
        selected.length = std::abs(position_ - anchor_);
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        // The selected range's own foreground takes the place of the pen set above.
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selected;
    }
    layout.draw(&painter, box.topLeft(), selections);
}

void AnywhereWrappedLabel::mousePressEvent(QMouseEvent* event) {
    if (!selectable_ || event->button() != Qt::LeftButton) {
        PlainLabel::mousePressEvent(event);
        return;
    }
    const int at = positionAt(event->position());
    // Shift keeps the old anchor and extends the selection; a plain press puts both ends at one
    // place, which clears it and starts a drag.
    select(event->modifiers() & Qt::ShiftModifier ? anchor_ : at, at);
}

void AnywhereWrappedLabel::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no button of its own, so the buttons held down are tested instead.
    if (!selectable_ || !(event->buttons() & Qt::LeftButton)) {
        PlainLabel::mouseMoveEvent(event);
        return;
    }
    select(anchor_, positionAt(event->position()));
}

void AnywhereWrappedLabel::mouseReleaseEvent(QMouseEvent* event) {
    PlainLabel::mouseReleaseEvent(event);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A system without a primary selection answers false here, and its ordinary clipboard is left
    // alone.
    if (selectable_ && !selectedText().isEmpty() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void AnywhereWrappedLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!selectable_ || event->button() != Qt::LeftButton) {
        PlainLabel::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer, between the boundaries either side of it.
    const int at = positionAt(event->position());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text());
    words.setPosition(at);
    // On a boundary the word starts there, otherwise at the one before. In "one two", position 5
    // gives 4 to 7. The finder is set back to `at` since the search moved it; a search that finds
    // nothing gives -1, replaced by the text's start or end.
    const qsizetype start = words.isAtBoundary() ? at : words.toPreviousBoundary();
    words.setPosition(at);
    const qsizetype end = words.toNextBoundary();
    select(int(std::max<qsizetype>(start, 0)), end < 0 ? int(text().size()) : int(end));
}

void AnywhereWrappedLabel::keyPressEvent(QKeyEvent* event) {
    if (selectable_ && event->matches(QKeySequence::Copy)) {
        // With nothing selected the key is still taken, but the clipboard keeps what it holds.
        if (!selectedText().isEmpty())
            QGuiApplication::clipboard()->setText(selectedText());
        return;
    }
    if (selectable_ && event->matches(QKeySequence::SelectAll)) {
        select(0, int(text().size()));
        return;
    }
    PlainLabel::keyPressEvent(event);
}

void AnywhereWrappedLabel::focusOutEvent(QFocusEvent* event) {
    PlainLabel::focusOutEvent(event);
    // A selection stays while the label's menu is open, and goes once the focus does.
    if (event->reason() != Qt::PopupFocusReason)
        select(0, 0);
}

} // namespace norvalle
