#pragma once

#include "app/services/AgendaEvent.hpp"
#include "core/records/WeekHours.hpp"

#include <QPointF>
#include <cstddef>
#include <optional>
#include <string>

// What the pointer draws, moves and resizes on the hour canvas, as values: the span of a
// new event drawn over empty canvas, and where a calendar event lands while it is moved or
// resized. Points are in canvas coordinates (the first hour at y 0); every time is snapped
// to the step. A column width of 0 or less divides nothing: no span is drawn, and a moved
// event keeps its column.
namespace norvalle {

struct DrawnSlot {
    std::size_t column = 0;
    // Minutes of the day, from < to.
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool operator==(const DrawnSlot&) const = default;
};

struct MovingEvent {
    // The text the ghost shows.
    std::string title;
    std::size_t column = 0;
    // Minutes of the day; `to` may be 1440.
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool operator==(const MovingEvent&) const = default;
};

struct GridGestureFrame {
    WeekHours hours{8, 20};
    std::size_t dayCount = 0;
    double columnWidth = 0;
    // The snapping step in minutes.
    std::int64_t step = 15;
};

// The span drawn from `start` to `current`, in the column where the drag began; none from
// the gutter or right of the last column.
std::optional<DrawnSlot> drawnSlot(const GridGestureFrame& frame, QPointF start, QPointF current);

// The event moved by the drag from `start` to `current`: the column under the pointer
// (kept on the grid), the time by the vertical movement only. `ownColumn` is kept when
// the columns have no width.
MovingEvent movedEvent(const GridGestureFrame& frame, const AgendaEvent& event, std::string title,
                       std::size_t ownColumn, QPointF start, QPointF current);

// The event with its end dragged to `current`, on its own column.
MovingEvent resizedEvent(const GridGestureFrame& frame, const AgendaEvent& event, std::string title,
                         std::size_t column, QPointF current);

} // namespace norvalle
