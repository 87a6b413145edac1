// The week grid's geometry.
#include "app/agenda/WeekGeometry.hpp"

#include "core/calendar/EventSlot.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle::WeekGeometry {

// Stateless conversions between canvas points, day columns and minutes, all resting on the gutter
// and the height of an hour. Drawing goes from columns and minutes to points, gestures go back
// through columnAt and minuteAt. The vertical pair is not symmetric: top clamps to the shown
// hours, minuteAt does not.
double columnWidth(double canvasWidth, std::size_t dayCount) {
    if (!std::isfinite(canvasWidth))
        return 0;
    const double days = static_cast<double>(std::max<std::size_t>(dayCount, 1));
    return std::max(canvasWidth - gutter, 0.0) / days;
}

double columnLeft(std::size_t column, double columnWidth) {
    return gutter + static_cast<double>(column) * columnWidth;
}

std::optional<std::size_t> columnAt(double x, double columnWidth, std::size_t dayCount) {
    if (!std::isfinite(columnWidth) || columnWidth <= 0 || !std::isfinite(x) || x < gutter)
        return std::nullopt;
    // With columns 100 wide, x = 250 gives floor(204 / 100), column 2. A point on a shared edge
    // belongs to the right-hand column.
    const double column = std::floor((x - gutter) / columnWidth);
    if (column >= static_cast<double>(dayCount))
        return std::nullopt;
    return static_cast<std::size_t>(column);
}

double canvasHeight(const WeekHours& hours) {
    return static_cast<double>(hours.end - hours.start) * hourHeight;
}

double top(const WeekHours& hours, double minute) {
    const double span = static_cast<double>(hours.end - hours.start) * 60;
    const double sinceStart = minute - static_cast<double>(hours.start) * 60;
    // For hours 8 to 20, minute 570 is 90 minutes after the start and sits at y = 72.
    return std::min(span, std::max(0.0, sinceStart)) / 60 * hourHeight;
}

double minuteAt(const WeekHours& hours, double y) {
    // A y above the canvas gives a minute before the first hour, so limiting is left to the
    // caller.
    return static_cast<double>(hours.start) * 60 + y / hourHeight * 60;
}

std::optional<DayAndStart> dayAndStart(double x, double y, double columnWidth,
                                       const std::vector<CalendarDate>& days,
                                       const WeekHours& hours, std::int64_t durationMinutes) {
    const std::optional<std::size_t> column = columnAt(x, columnWidth, days.size());
    if (!column)
        return std::nullopt;
    const std::int64_t start =
        EventSlot::clickStart(hours.start, hours.end, durationMinutes, minuteAt(hours, y));
    return DayAndStart{days[*column], WallTime{start}};
}

} // namespace norvalle::WeekGeometry
