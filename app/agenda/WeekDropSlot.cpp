// The slot of a drop on the hour canvas.
#include "app/agenda/WeekDropSlot.hpp"

#include "app/agenda/WeekGeometry.hpp"
#include "core/calendar/EventSlot.hpp"

namespace norvalle {

// Maps a canvas point to a day and a start time: the horizontal position picks the column through
// WeekGeometry, the vertical one becomes a minute that EventSlot turns into the start.
std::optional<DropSlot> slotForDrop(const GridGestureFrame& frame,
                                    const std::vector<CalendarDate>& days, QPointF at, double grab,
                                    std::int64_t durationMinutes) {
    const std::optional<std::size_t> column =
        WeekGeometry::columnAt(at.x(), frame.columnWidth, days.size());
    if (!column)
        return std::nullopt;
    const std::int64_t start =
        EventSlot::dropStart(frame.hours.start, frame.hours.end, durationMinutes, frame.step,
                             WeekGeometry::minuteAt(frame.hours, at.y()), grab);
    // columnAt only returns an index below days.size(), so this lookup stays in range.
    return DropSlot{*column, days[*column], WallTime{start}};
}

} // namespace norvalle
