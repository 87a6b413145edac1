/*
 * Sizes a hosted item from its own height-for-width, with only the first added item taking part in
 * measuring and placing. A layout query enters through sizeHint or heightForWidth, both of which
 * pass their constraints to sizeThatFits, where the shared geometry rule calls back into the item.
 * setGeometry then hands that item the whole rectangle.
 */
#include "app/presentation/gui/UpToContentHeight.hpp"

#include "app/presentation/gui/LayoutGeometry.hpp"

#include <cmath>

namespace norvalle {

UpToContentHeight::UpToContentHeight(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

UpToContentHeight::~UpToContentHeight() {
    // takeAt returns null once the list is empty, which ends the loop. The layout owns its items,
    // so each is taken out before it is deleted.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void UpToContentHeight::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* UpToContentHeight::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* UpToContentHeight::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

bool UpToContentHeight::hasHeightForWidth() const {
    return !items_.isEmpty() && items_.first()->hasHeightForWidth();
}

QSize UpToContentHeight::sizeThatFits(std::optional<int> width, std::optional<int> height) const {
    if (items_.isEmpty()) {
        return {0, 0};
    }
    const QLayoutItem* child = items_.first();
    const auto measure = [child](std::optional<double> proposed) {
        const QSize hint = child->sizeHint();
        // Without a proposed width, or for an item whose height ignores width, the size hint is
        // the answer.
        if (!proposed || !child->hasHeightForWidth()) {
            return LayoutGeometry::Size{static_cast<double>(hint.width()),
                                        static_cast<double>(hint.height())};
        }
        const int wanted = child->heightForWidth(static_cast<int>(*proposed));
        return LayoutGeometry::Size{*proposed, static_cast<double>(wanted)};
    };
    LayoutGeometry::Proposal proposal;
    if (width) {
        proposal.width = *width;
    }
    if (height) {
        proposal.height = *height;
    }
    const auto size = LayoutGeometry::upToContentHeightSize(proposal, measure);
    // Rounded up, so that a fractional size such as 20.2 becomes 21 and does not cut the content.
    return {static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
}

int UpToContentHeight::heightForWidth(int width) const {
    return sizeThatFits(width, std::nullopt).height();
}

QSize UpToContentHeight::sizeHint() const {
    return sizeThatFits(std::nullopt, std::nullopt);
}

void UpToContentHeight::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (!items_.isEmpty()) {
        items_.first()->setGeometry(rect);
    }
}

} // namespace norvalle
