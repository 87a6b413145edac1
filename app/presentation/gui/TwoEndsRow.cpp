/*
 * Lays its items out in one row, the first at the leading end and the others packed against the
 * trailing end, or stacks them when their size hints do not fit the width. stacksAt() makes that
 * choice for both heightForWidth() and setGeometry(), and stackedItemSize() sizes the stacked
 * items for both; changing one path alone would make them disagree. Items that report themselves
 * empty, such as hidden widgets, take neither room nor spacing.
 */
#include "app/presentation/gui/TwoEndsRow.hpp"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace norvalle {

TwoEndsRow::TwoEndsRow(int spacing, QWidget* parent) : QLayout(parent), rowSpacing_(spacing) {}

TwoEndsRow::~TwoEndsRow() {
    // The layout owns its items; takeAt(0) returns null once none are left, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TwoEndsRow::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* TwoEndsRow::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* TwoEndsRow::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    invalidate();
    return items_.takeAt(index);
}

QList<QLayoutItem*> TwoEndsRow::shownItems() const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            shown.append(item);
    return shown;
}

QSize TwoEndsRow::sizeHint() const {
    const QList<QLayoutItem*> shown = shownItems();
    QSize size;
    for (const QLayoutItem* item : shown) {
        const QSize hint = item->sizeHint();
        size = {size.width() + hint.width(), std::max(size.height(), hint.height())};
    }
    // Spacing lies only between shown items, so three of them add two gaps. Without the check an
    // empty row would have one gap subtracted.
    if (shown.size() > 1)
        size.rwidth() += rowSpacing_ * static_cast<int>(shown.size() - 1);
    return size.grownBy(contentsMargins());
}

QSize TwoEndsRow::stackedSize(int innerWidth) const {
    const QList<QLayoutItem*> shown = shownItems();
    QSize size;
    for (const QLayoutItem* item : shown) {
        const QSize at = stackedItemSize(*item, innerWidth);
        size = {std::max(size.width(), at.width()), size.height() + at.height()};
    }
    if (shown.size() > 1)
        size.rheight() += rowSpacing_ * static_cast<int>(shown.size() - 1);
    return size.grownBy(contentsMargins());
}

QSize TwoEndsRow::minimumSize() const {
    // As narrow as the widest item allows: an item whose height follows its width goes down
    // to its own least width, any other keeps its size hint.
    int width = 0;
    for (const QLayoutItem* item : shownItems())
        width = std::max(width, item->hasHeightForWidth() ? item->minimumSize().width()
                                                          : item->sizeHint().width());
    // The height belongs to the stacked form at that narrowest width.
    return stackedSize(width);
}

bool TwoEndsRow::stacksAt(int width) const {
    // The size hint includes the margins, so `width` has to be the outer width, not the one inside
    // them.
    return sizeHint().width() > width;
}

QSize TwoEndsRow::stackedItemSize(const QLayoutItem& item, int innerWidth) {
    const QSize hint = item.sizeHint();
    // An item that fits, or whose height does not follow its width, keeps its hint. Otherwise,
    // with a hint 300 wide and a least width of 80, an inner width of 200 gives 200 and one of 60
    // gives 80.
    if (!item.hasHeightForWidth() || hint.width() <= innerWidth)
        return hint;
    const int width = std::max(innerWidth, item.minimumSize().width());
    return {width, item.heightForWidth(width)};
}

int TwoEndsRow::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // stackedSize() adds the margins back, so it is given the width without them.
    return stacksAt(width) ? stackedSize(width - margins.left() - margins.right()).height()
                           : sizeHint().height();
}

void TwoEndsRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> shown = shownItems();
    const Qt::LayoutDirection direction =
        parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    const auto place = [&](QLayoutItem* item, QRect at) {
        // Positions are worked out left to right and mirrored here: in an inner width of 200, an
        // item 50 wide at 0 lands at 150 when the direction is right to left.
        item->setGeometry(QStyle::visualRect(direction, inner, at));
    };
    if (stacksAt(rect.width())) {
        int y = inner.top();
        for (QLayoutItem* item : shown) {
            const QSize at = stackedItemSize(*item, inner.width());
            // An item whose size is wider than the row is held to the inner width, so it does not
            // run past the edge.
            place(item, QRect(inner.left(), y, std::min(at.width(), inner.width()), at.height()));
            y += at.height() + rowSpacing_;
        }
        return;
    }
    // Side by side, each centred in the row's height; the first leading, the rest trailing.
    const int height = sizeHint().height() - contentsMargins().top() - contentsMargins().bottom();
    // Centred in the height of the row's hint, not of the rectangle given: in a row 30 high an
    // item 20 high sits 5 down, and extra height stays below.
    const auto centred = [&](int x, QSize hint) {
        return QRect(x, inner.top() + (height - hint.height()) / 2, hint.width(), hint.height());
    };
    if (shown.isEmpty())
        return;
    place(shown.front(), centred(inner.left(), shown.front()->sizeHint()));
    // QRect::right() is the last pixel inside, so one more is the edge. With an inner width of 200
    // from 0 and a spacing of 8, a last item 40 wide goes to 160 and one 30 wide before it to 122.
    int x = inner.right() + 1;
    for (qsizetype index = shown.size() - 1; index > 0; --index) {
        const QSize hint = shown[index]->sizeHint();
        x -= hint.width();
        place(shown[index], centred(x, hint));
        x -= rowSpacing_;
    }
}

} // namespace norvalle
