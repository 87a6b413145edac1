#pragma once

#include "app/presentation/gui/PlainLabel.hpp"

#include <QTextLayout>

// A plain label whose text wraps at word boundaries, and inside a word only where the word
// is wider than the line: a path or an address with no space shows whole over several
// lines rather than run out of the label. QLabel wraps at word boundaries alone, so this
// one lays out and paints its text itself; the text is never changed to make it wrap.
// Made selectable, its text is selected with the mouse as a selectable label's is: a drag
// selects, a double click selects a word, the copy and select-all keys act, and a
// selection made on a desktop that has one becomes its primary selection.

namespace norvalle {

class AnywhereWrappedLabel final : public PlainLabel {
    Q_OBJECT

public:
    explicit AnywhereWrappedLabel(QWidget* parent = nullptr);

    void setSelectable(bool selectable);
    // The text selected; empty when nothing is.
    QString selectedText() const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text laid out in `width` pixels; its height is the layout's bounding height.
    void layOut(QTextLayout& layout, double width) const;
    // The position in the text under `point`, in the widget's coordinates.
    int positionAt(QPointF point) const;
    void select(int anchor, int position);

    bool selectable_ = false;
    // The selection runs from the anchor to the position; none while they are equal.
    int anchor_ = 0;
    int position_ = 0;
};

} // namespace norvalle
