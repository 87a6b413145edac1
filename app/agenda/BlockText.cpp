// The words of a timed block in its height.
#include "app/agenda/BlockText.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle {

// Plans a timed block's text from its height: the title's measured line count and the start minute
// go to blockWordsLayout() with the height left between the insets, and the plan returns that
// layout with the insets to draw at.
std::int64_t measuredTitleLines(std::optional<double> titleHeight, double titleLine) {
    if (!titleHeight || !std::isfinite(*titleHeight))
        return 1;
    return static_cast<std::int64_t>(std::round(*titleHeight / std::max(1.0, titleLine)));
}

BlockTextPlan planBlockText(double height, const BlockInsets& insets, std::int64_t titleLines,
                            std::int64_t startMinute, const BlockLineHeights& lines) {
    BlockTextPlan plan{{}, insets};
    const double available = height - insets.top - insets.bottom;
    plan.layout = blockWordsLayout(titleLines, startMinute, available, lines);
    // At height 20 with insets of 4 and 4, 12 is left: a title line of 16 doesn't fit and starts
    // at (20 - 16) / 2 = 2. In a block lower than the line it starts at 0, not above the frame.
    if (lines.titleLine > available) {
        plan.insets.top = std::max(0.0, (height - lines.titleLine) / 2);
        plan.insets.bottom = 0;
    }
    return plan;
}

std::string firstLineText(BlockWords words, const std::string& time, const std::string& title) {
    return words == BlockWords::timeThenTitle ? time + "  " + title : title;
}

} // namespace norvalle
