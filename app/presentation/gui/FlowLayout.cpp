/*
 * Measures the items, lets LayoutGeometry place them and turns its fractional results into whole
 * pixels. heightForWidth and setGeometry both take their sizes from itemSizes with the inner line
 * width, so the height given for a width agrees with the lines laid out in it. sizeHint passes no
 * line width. The layout owns its items until takeAt hands them out.
 */
#include "app/presentation/gui/FlowLayout.hpp"

#include "app/presentation/gui/LayoutGeometry.hpp"

#include <cmath>
#include <optional>
#include <vector>

namespace norvalle {
namespace {

// Each item at its size hint; one wider than the line, where the line is known, takes the
// line's width and the height it needs at that width, as a label that wraps.
std::vector<LayoutGeometry::Size> itemSizes(const QList<QLayoutItem*>& items,
                                            std::optional<double> line = std::nullopt) {
    std::vector<LayoutGeometry::Size> sizes;
    sizes.reserve(static_cast<std::size_t>(items.size()));
    for (const QLayoutItem* item : items) {
        // An empty item, such as one whose widget is hidden, starts at -1 by -1 and is raised to 0
        // below; it keeps its entry so that sizes and items share their indexes.
        QSize hint = item->isEmpty() ? QSize() : item->sizeHint();
        if (line && hint.width() > *line && item->hasHeightForWidth()) {
            // With a line of 200, a label hinting 300 becomes 200 wide, or 220 if that is its
            // minimum.
            const int width = std::max(static_cast<int>(*line), item->minimumSize().width());
            hint = QSize(width, item->heightForWidth(width));
        }
        sizes.push_back({static_cast<double>(std::max(hint.width(), 0)),
                         static_cast<double>(std::max(hint.height(), 0))});
    }
    return sizes;
}

// Rounds up so that a fraction of a pixel doesn't cut the last line: 40.2 becomes 41 before the
// margins are added.
QSize ceiled(LayoutGeometry::Size size, const QMargins& margins) {
    return QSize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)))
        .grownBy(margins);
}

} // namespace

FlowLayout::FlowLayout(double spacing, QWidget* parent) : QLayout(parent), flowSpacing_(spacing) {}

FlowLayout::~FlowLayout() {
    // takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // Qt walks a layout by raising the index until it gets null, so an index out of range must
    // give null.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const double inner = width - margins.left() - margins.right();
    const auto sizes = itemSizes(items_, inner);
    return ceiled(LayoutGeometry::flowSize(sizes, inner, flowSpacing_), margins).height();
}

QSize FlowLayout::sizeHint() const {
    const auto sizes = itemSizes(items_);
    return ceiled(LayoutGeometry::flowSize(sizes, std::nullopt, flowSpacing_), contentsMargins());
}

QSize FlowLayout::minimumSize() const {
    QSize widest;
    // Width and height grow separately: items of 80 by 20 and 50 by 30 give 80 by 30.
    for (const QLayoutItem* item : items_) {
        widest = widest.expandedTo(item->minimumSize());
    }
    return widest.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const auto sizes = itemSizes(items_, inner.width());
    // The line ends at x plus width, not at QRect::right(), which lies one pixel further left.
    const auto places = LayoutGeometry::flowPlacement(
        sizes, {static_cast<double>(inner.x()), static_cast<double>(inner.y())},
        inner.x() + inner.width(), flowSpacing_);
    for (qsizetype index = 0; index < items_.size(); ++index) {
        const auto& place = places[static_cast<std::size_t>(index)];
        const auto& size = sizes[static_cast<std::size_t>(index)];
        items_[index]->setGeometry(
            QRect(static_cast<int>(std::lround(place.x)), static_cast<int>(std::lround(place.y)),
                  static_cast<int>(size.width), static_cast<int>(size.height)));
    }
}

} // namespace norvalle
