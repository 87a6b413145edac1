// The year frieze's window bands and appointment dots.
#include "app/screens/YearWindowBands.hpp"

namespace norvalle {

// Positions come clamped to the timeline, so a window that begins before the frieze starts its
// band at 0.
std::vector<WindowBand> windowBands(const YearTimeline& timeline,
                                    const std::vector<YearWindow>& windows) {
    std::vector<WindowBand> bands;
    bands.reserve(windows.size());
    for (const YearWindow& window : windows) {
        const double left = timeline.dayPosition(window.from);
        // Positions of 40 and 42 give a right edge of 46, so a one-day window still shows.
        const double right = std::max(timeline.dayPosition(window.to), left + WindowBand::shortest);
        const double width = right - left;
        bands.push_back(
            {left, width, window.kind == YearWindow::Kind::late, window.projected,
             window.kind == YearWindow::Kind::call && width > WindowBand::longestWithoutCall});
    }
    return bands;
}

std::optional<double> appointmentDotLeft(const YearTimeline& timeline,
                                         const std::optional<CalendarDate>& appointment) {
    // Dates outside must be turned away here, since `dayPosition` would clamp them onto an edge.
    if (!appointment || *appointment < timeline.start() || *appointment >= timeline.end())
        return std::nullopt;
    // Half the dot's 16 points: a day at 100 gives 92.
    return timeline.dayPosition(*appointment) - 8;
}

} // namespace norvalle
