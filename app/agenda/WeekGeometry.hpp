#pragma once

#include "app/clock/WallTime.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/WeekHours.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// The week grid's geometry: a time gutter left of the day columns, 48 points an hour,
// and the conversions between canvas points, day columns and minutes of the day.
namespace norvalle::WeekGeometry {

inline constexpr double gutter = 46;
inline constexpr double hourHeight = 48;
// A block's inset in its column: from the left, and off its width.
inline constexpr double blockInset = 3;
inline constexpr double blockWidthCut = 6;

// The width of one day column of a canvas `canvasWidth` wide: what the gutter leaves,
// never below 0 (a width that is not finite counts as 0), shared by at least one day.
double columnWidth(double canvasWidth, std::size_t dayCount);

// The left edge of day column `column`.
double columnLeft(std::size_t column, double columnWidth);

// The day column under x; none left of the columns, right of the last, or when the
// columns have no width (or a width that is not finite).
std::optional<std::size_t> columnAt(double x, double columnWidth, std::size_t dayCount);

// The height of the hour rows: 48 points per shown hour.
double canvasHeight(const WeekHours& hours);

// The y of a minute of the day, clamped to the shown hours: earlier minutes sit on the
// top edge, later ones on the bottom edge.
double top(const WeekHours& hours, double minute);

// The minute of the day at y (a fraction).
double minuteAt(const WeekHours& hours, double y);

struct DayAndStart {
    CalendarDate day;
    WallTime start;
    bool operator==(const DayAndStart&) const = default;
};

// The day and the start of a new event of `durationMinutes` at the point: the half hour
// under it, within the hours; none outside the day columns.
std::optional<DayAndStart> dayAndStart(double x, double y, double columnWidth,
                                       const std::vector<CalendarDate>& days,
                                       const WeekHours& hours, std::int64_t durationMinutes);

} // namespace norvalle::WeekGeometry
