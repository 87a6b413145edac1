/*
 * Derives the sidebar's width limits from the text scale and its actual width from the window's.
 */
#include "app/shell/SidebarWidth.hpp"

#include "app/presentation/gui/TypeScale.hpp"

#include <algorithm>

namespace norvalle {

ColumnWidth sidebarColumnWidth(const TypeScale& type) {
    const double ideal = std::min(type.scaled(210), 320.0);
    return {190, ideal, std::max(260.0, ideal)};
}

double sidebarWidthInWindow(const ColumnWidth& width, double windowWidth) {
    constexpr double leastWindow = 960;
    constexpr double firstWindow = 1180;
    const double share =
        std::clamp((windowWidth - leastWindow) / (firstWindow - leastWindow), 0.0, 1.0); // [0, 1]
    // In a window 1070 wide share is 0.5, so an ideal of 210 gives 200. An ideal below the minimum
    // counts as the minimum.
    return width.minimum + (std::max(width.ideal, width.minimum) - width.minimum) * share;
}

} // namespace norvalle
