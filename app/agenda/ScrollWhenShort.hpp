#pragma once

#include <QScrollArea>

// A vertical scroll view around one widget: it asks its layout for the widget's whole
// height at its width, and shows the widget scrolled, with its scroll bar, only when the
// layout gives it less. It keeps at least `leastLines` lines of its font, so that a short
// window still shows part of the widget. A change of what the widget shows (a text that
// wraps onto more or fewer lines, a part shown or hidden) asks its layout again.
namespace norvalle {

class ScrollWhenShort final : public QScrollArea {
public:
    explicit ScrollWhenShort(QWidget* content, QWidget* parent = nullptr, int leastLines = 3);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The content's height at the width it is shown at.
    int contentHeight() const;

    int leastLines_;
    int lastContentHeight_ = -1;
};

} // namespace norvalle
