#pragma once

#include "app/agenda/WeekGridGestures.hpp"
#include "app/clock/WallTime.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QPointF>
#include <optional>
#include <vector>

// Where something dropped on the hour canvas lands: the day of the column under the
// pointer and a start snapped to the step, `grab` minutes above the pointer (where the
// dragged block was held), so that a thing of the default length ends by the last hour.
namespace norvalle {

struct DropSlot {
    std::size_t column = 0;
    CalendarDate day;
    WallTime time;
    bool operator==(const DropSlot&) const = default;
};

// None in the gutter, right of the last column, or when the columns have no width.
std::optional<DropSlot> slotForDrop(const GridGestureFrame& frame,
                                    const std::vector<CalendarDate>& days, QPointF at, double grab,
                                    std::int64_t durationMinutes);

} // namespace norvalle
