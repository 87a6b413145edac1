/*
 * Draws the settings tabs itself and works out their sizes from one shared width. That width
 * divided by the number of tabs gives the tab's width, then the label's, then the font and the
 * lines, and from these the height. Nothing of this chain is stored but sharedWidth_, so a change
 * of width, look or labels is met by the next call. tabSizeHint and paintTab add up the same
 * paddings and must be changed together.
 */
#include "app/shell/SettingsTabBar.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/shell/SettingsTabFrame.hpp"
#include "app/shell/SettingsTabLabels.hpp"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace norvalle {

namespace {

// Across, half the outer padding lies on each side of a tab, so widths subtract it once; above and
// below it lies in full, so the height counts it twice.
constexpr int outerPadding = 6;
constexpr int innerPadding = 4;
constexpr int symbolGap = 3;
constexpr double cornerRadius = 6;
constexpr double symbolPoints = 20;

} // namespace

SettingsTabBar::SettingsTabBar(const ViewEnvironment& environment, QWidget* parent)
    : QTabBar(parent), environment_(environment), sharedWidth_(settingsTabWidth) {
    setExpanding(true);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    // Without tracking, moves would arrive only while a button is held, and the hover tint would
    // not follow the pointer.
    setMouseTracking(true);
    // The bar lays its tabs out again on a change of its font, not of their size hints:
    // it takes the labels' font as its own.
    followLook(*this, environment_, [this] {
        setFont(labelFont());
        updateGeometry();
        update();
    });
}

QStringList SettingsTabBar::labels() const {
    QStringList texts;
    for (int index = 0; index < count(); ++index)
        texts << tabText(index);
    return texts;
}

void SettingsTabBar::setSharedWidth(int width) {
    if (width == sharedWidth_)
        return;
    sharedWidth_ = width;
    setFont(labelFont());
    // The bar lays its tabs out again when one of its settings is set, not when their
    // size hints change: setting its elide mode again asks it to.
    setElideMode(Qt::ElideNone);
    updateGeometry();
    update();
}

// Measured in the text size's own font, not in labelFont, which may already be shrunk to the
// present width. With six tabs and a widest word of 71.3, a tab needs 72 + 6 + 8 = 86 and the bar
// 516.
int SettingsTabBar::wantedSharedWidth() const {
    const double word = widestLabelWord(labels(), environment_.type().font(TextStyle::footnote));
    const int tab = int(std::ceil(word)) + outerPadding + 2 * innerPadding;
    return tab * std::max(1, count());
}

// The bar has no tabs at first, and max keeps the division from being by zero. The remainder is
// dropped: 605 over six tabs gives 100 each.
int SettingsTabBar::tabWidth() const {
    return sharedWidth_ / std::max(1, count());
}

double SettingsTabBar::labelWidth() const {
    return tabWidth() - outerPadding - 2 * innerPadding;
}

QFont SettingsTabBar::labelFont() const {
    return fittedLabelFont(labels(), environment_.type().font(TextStyle::footnote), labelWidth());
}

QStringList SettingsTabBar::labelLinesOf(int index) const {
    return labelLines(tabText(index), labelFont(), labelWidth());
}

// The symbol grows with the text size but never wider than the label's room, so it stays inside a
// narrow tab.
int SettingsTabBar::symbolSide() const {
    return std::min(int(std::lround(environment_.type().scaled(symbolPoints))), int(labelWidth()));
}

int SettingsTabBar::lineHeight() const {
    return int(std::ceil(QFontMetricsF(labelFont()).lineSpacing()));
}

int SettingsTabBar::mostLines() const {
    int most = 1;
    for (int index = 0; index < count(); ++index)
        most = std::max(most, int(labelLinesOf(index).size()));
    return most;
}

// With a symbol of 20 and two lines of 15 the height is 12 + 8 + 20 + 3 + 30 = 73.
QSize SettingsTabBar::tabSizeHint(int) const {
    // Every tab is as high as the one whose label takes the most lines, so the symbols
    // stand on one row.
    return {tabWidth(), 2 * outerPadding + 2 * innerPadding + symbolSide() + symbolGap +
                            mostLines() * lineHeight()};
}

QSize SettingsTabBar::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

void SettingsTabBar::mouseMoveEvent(QMouseEvent* event) {
    // tabAt gives -1 where there is no tab, the same value hovered_ has for none. The bar is
    // painted again only when the tab under the pointer changes.
    const int under = tabAt(event->position().toPoint());
    if (under != hovered_) {
        hovered_ = under;
        update();
    }
    QTabBar::mouseMoveEvent(event);
}

void SettingsTabBar::leaveEvent(QEvent* event) {
    // No more moves arrive once the pointer is outside, so the tint is taken away here.
    hovered_ = -1;
    update();
    QTabBar::leaveEvent(event);
}

// QTabBar's own painting is not called: everything seen on the bar comes from paintTab.
void SettingsTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < count(); ++index)
        paintTab(painter, index);
}

void SettingsTabBar::paintTab(QPainter& painter, int index) const {
    const bool selected = index == currentIndex();
    const QRectF cell =
        QRectF(tabRect(index))
            .adjusted(outerPadding / 2.0, outerPadding, -outerPadding / 2.0, -outerPadding);
    const QColor tint = environment_.color(ColorTokens::petrol);
    if (selected || index == hovered_) {
        QPainterPath shape;
        shape.addRoundedRect(cell, cornerRadius, cornerRadius);
        painter.fillPath(shape, environment_.color(ColorTokens::petrol, selected ? 0.16 : 0.07));
    }
    if (selected && hasFocus()) {
        // The ring is inset by half its pen's width, so the whole stroke lies within the cell.
        painter.setPen(QPen(tint, 1.5));
        painter.drawRoundedRect(cell.adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius,
                                cornerRadius);
    }
    const QColor ink = selected ? tint : secondaryTextColor(environment_);
    const int side = symbolSide();
    double top = cell.top() + innerPadding;
    if (environment_.symbols) {
        const QImage symbol = environment_.symbols->image(tabData(index).toString().toStdString(),
                                                          ink, side, devicePixelRatioF());
        if (!symbol.isNull())
            painter.drawImage(QRectF(cell.center().x() - side / 2.0, top, side, side), symbol);
    }
    // Moved on even when no symbol was drawn, so that the labels of all tabs start at the same
    // height.
    top += side + symbolGap;
    painter.setFont(labelFont());
    painter.setPen(selected ? tint : primaryTextColor(environment_));
    const int line = lineHeight();
    for (const QString& text : labelLinesOf(index)) {
        // The text gets the cell's full width, 8 more than the labelWidth it was wrapped to, which
        // leaves the inner padding free at both sides.
        painter.drawText(QRectF(cell.left(), top, cell.width(), line),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
        top += line;
    }
}

} // namespace norvalle
