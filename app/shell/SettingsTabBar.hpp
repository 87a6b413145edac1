#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QTabBar>

// The settings window's tab bar: every tab at once, each an equal share of the window's
// width, its symbol above its label. Labels wrap between words and all take one font, the
// text size's, made smaller only where a word alone would not fit its share of a window
// the screen cannot widen further, so no tab is ever cut or scrolled away. Each tab's data is the
// name of its symbol. The selected tab is drawn in the petrol tint. It follows the look.

namespace norvalle {

class SettingsTabBar final : public QTabBar {
public:
    explicit SettingsTabBar(const ViewEnvironment& environment, QWidget* parent = nullptr);

    // The width the tabs share: the window's.
    void setSharedWidth(int width);
    // The width at which every word of every label fits its tab at the text size.
    int wantedSharedWidth() const;

    // The font every label is drawn in now.
    QFont labelFont() const;
    // The lines the label of the tab at `index` is drawn on.
    QStringList labelLinesOf(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QStringList labels() const;
    // The width of each tab, and of its label.
    int tabWidth() const;
    double labelWidth() const;
    int symbolSide() const;
    int lineHeight() const;
    // The lines of the label that takes the most.
    int mostLines() const;
    void paintTab(QPainter& painter, int index) const;

    ViewEnvironment environment_;
    int sharedWidth_;
    int hovered_ = -1;
};

} // namespace norvalle
