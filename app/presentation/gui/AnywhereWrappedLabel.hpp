#pragma once

#include "app/presentation/gui/PlainLabel.hpp"

#include <QTextLayout>

// A plain label whose text wraps at word boundaries, and inside a word only where the word
// is wider than the line: a path or an address with no space shows whole over several
// lines rather than run out of the label. QLabel wraps at word boundaries alone, so this
// one lays out and paints its text itself; the text is never changed to make it wrap.

namespace norvalle {

class AnywhereWrappedLabel final : public PlainLabel {
public:
    explicit AnywhereWrappedLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text laid out in `width` pixels; its height is the layout's bounding height.
    void layOut(QTextLayout& layout, double width) const;
};

} // namespace norvalle
