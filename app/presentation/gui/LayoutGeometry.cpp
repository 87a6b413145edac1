/*
 * Wraps sized items into lines to find either their overall size or their places, and sizes a host
 * by its child's measured height. flowSize and flowPlacement walk the items separately by the same
 * wrapping rule, so a change to one must be made in the other, or items would leave the size
 * reserved for them.
 */
#include "app/presentation/gui/LayoutGeometry.hpp"

#include <algorithm>

namespace norvalle::LayoutGeometry {

Size flowSize(std::span<const Size> items, std::optional<double> width, double spacing) {
    const double available = width.value_or(std::numeric_limits<double>::infinity());
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    double widest = 0;
    for (const Size& item : items) {
        // With widths 40, 50 and 30, spacing 10 and 100 available, the second item ends at exactly
        // 100 and stays; the third would end at 140 and starts a new line.
        if (x > 0 && x + item.width > available) {
            y += lineHeight + spacing;
            x = 0;
            lineHeight = 0;
        }
        widest = std::max(widest, x + item.width);
        x += item.width + spacing;
        lineHeight = std::max(lineHeight, item.height);
    }
    return {widest, y + lineHeight};
}

std::vector<Point> flowPlacement(std::span<const Size> items, Point origin, double maxX,
                                 double spacing) {
    std::vector<Point> places;
    places.reserve(items.size());
    double x = origin.x;
    double y = origin.y;
    double lineHeight = 0;
    for (const Size& item : items) {
        if (x > origin.x && x + item.width > maxX) {
            x = origin.x;
            y += lineHeight + spacing;
            lineHeight = 0;
        }
        places.push_back({x, y});
        x += item.width + spacing;
        lineHeight = std::max(lineHeight, item.height);
    }
    return places;
}

Size upToContentHeightSize(const Proposal& proposal,
                           const std::function<Size(std::optional<double>)>& measure) {
    // An empty function would throw when called, so it gives a zero size instead.
    if (!measure) {
        return {};
    }
    const Size wanted = measure(proposal.width);
    return {
        proposal.width.value_or(wanted.width),
        std::min(wanted.height, proposal.height.value_or(std::numeric_limits<double>::infinity()))};
}

} // namespace norvalle::LayoutGeometry
