#pragma once

// A plain, wrapping label whose text may end in a small picture set inline: a space
// after the last word, then the picture, which follows that word however the text
// wraps and starts a line of its own only when the last line has no room for it. It
// asks for the width of its whole text and picture on one line.

#include "app/presentation/gui/PlainLabel.hpp"

#include <QPixmap>

class QTextLayout;

namespace norvalle {

class MarkedLabel final : public PlainLabel {
public:
    MarkedLabel(const QString& text, QWidget* parent);

    // A null picture shows none.
    void setMark(const QPixmap& mark);
    bool hasMark() const { return !mark_.isNull(); }
    // Where the picture is drawn at the present width; empty without one.
    QRectF markRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Arranged {
        // The picture's place, relative to the text's origin.
        QRectF mark;
        double height = 0;
    };
    // Lays the text out in `layout` at the width, and places the picture after it.
    Arranged arrange(QTextLayout& layout, double width) const;
    QSizeF markSize() const;

    QPixmap mark_;
};

} // namespace norvalle
