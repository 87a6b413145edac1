#pragma once

#include "app/screens/YearTimeline.hpp"
#include "core/agenda/YearWindow.hpp"

#include <optional>
#include <vector>

// Where a thing's windows and booked appointment stand on its row of the year frieze,
// in points from the start of the row's timeline track.
namespace norvalle {

struct WindowBand {
    static constexpr double height = 16;
    static constexpr double shortest = 6;
    // The phone symbol shows on call bands longer than this.
    static constexpr double longestWithoutCall = 18;

    double left = 0;
    double width = 0;
    bool late = false;
    bool projected = false;
    bool showsCall = false;

    bool operator==(const WindowBand&) const = default;
};

// One band per window, in order: from the day position of `from` to that of `to`, at
// least 6 points long.
std::vector<WindowBand> windowBands(const YearTimeline& timeline,
                                    const std::vector<YearWindow>& windows);

// The 16-point dot of an appointment within the frieze, its centre on the start of the
// day: its left edge; none for an appointment before the start or on or after the end.
std::optional<double> appointmentDotLeft(const YearTimeline& timeline,
                                         const std::optional<CalendarDate>& appointment);

} // namespace norvalle
