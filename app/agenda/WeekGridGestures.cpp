// Drawn spans, moved and resized events of the hour canvas.
#include "app/agenda/WeekGridGestures.hpp"

#include "app/agenda/WeekGeometry.hpp"
#include "core/calendar/EventSlot.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace norvalle {

// Turns pointer drags on the hour canvas into times for a newly drawn span, a moved event and a
// resized one. Points become columns and minutes through WeekGeometry, and EventSlot applies the
// snapping and limits. A drawn span keeps the column of its press, while a moved event follows the
// pointer.
std::optional<DrawnSlot> drawnSlot(const GridGestureFrame& frame, QPointF start, QPointF current) {
    const std::optional<std::size_t> column =
        WeekGeometry::columnAt(start.x(), frame.columnWidth, frame.dayCount);
    if (!column)
        return std::nullopt;
    const EventSlot slot = EventSlot::dragRange(frame.hours.start, frame.hours.end, frame.step,
                                                WeekGeometry::minuteAt(frame.hours, start.y()),
                                                WeekGeometry::minuteAt(frame.hours, current.y()));
    return DrawnSlot{*column, slot.from, slot.to};
}

MovingEvent movedEvent(const GridGestureFrame& frame, const AgendaEvent& event, std::string title,
                       std::size_t ownColumn, QPointF start, QPointF current) {
    std::size_t column = ownColumn;
    // The event stays in its own column when the frame or the pointer gives no usable number.
    // Testing dayCount also keeps dayCount - 1 from wrapping round.
    if (frame.dayCount > 0 && std::isfinite(frame.columnWidth) && frame.columnWidth > 0 &&
        std::isfinite(current.x())) {
        // Unlike columnAt, a point outside the columns still counts: the clamp turns the gutter
        // into the first column and anything too far right into the last.
        const double index = std::trunc((current.x() - WeekGeometry::gutter) / frame.columnWidth);
        column = static_cast<std::size_t>(
            std::clamp(index, 0.0, static_cast<double>(frame.dayCount - 1)));
    }
    const auto length = std::chrono::duration_cast<std::chrono::minutes>(event.occurrenceEnd -
                                                                         event.occurrenceStart)
                            .count();
    // Only the distance matters, so the event keeps the spot where it was held: 24 points down is
    // 30 minutes later.
    const double delta = WeekGeometry::minuteAt(frame.hours, current.y()) -
                         WeekGeometry::minuteAt(frame.hours, start.y());
    const EventSlot slot = EventSlot::moved(event.start, length, frame.hours.start, frame.hours.end,
                                            frame.step, delta);
    return {std::move(title), column, slot.from, slot.to};
}

MovingEvent resizedEvent(const GridGestureFrame& frame, const AgendaEvent& event, std::string title,
                         std::size_t column, QPointF current) {
    // The start stays as it is and only the end follows the pointer.
    const std::int64_t end = EventSlot::resizedEnd(
        event.start, frame.step, WeekGeometry::minuteAt(frame.hours, current.y()));
    return {std::move(title), column, event.start, end};
}

} // namespace norvalle
