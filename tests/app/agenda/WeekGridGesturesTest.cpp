/*
 * Checks how pointer positions on the week grid become a drawn slot, a moved event or a resized
 * event. The cases share one frame, in which 12 points are one 15-minute step, and call the
 * gesture functions directly without widgets or mouse events. Drawing works with whole cells,
 * moving with the distance from the press, and resizing with the pointer's height alone.
 */
#include "app/agenda/WeekGridGestures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Hours 8 to 20 (576 points), a step of 15, seven columns of 100 after the 46-point gutter.
const GridGestureFrame week{{8, 20}, 7, 100, 15};

// The minutes 600 to 690 and the two instants describe the same 10:00 to 11:30, so the length is
// 90 minutes by either pair.
AgendaEvent ninetyMinutesAtTen() {
    AgendaEvent event;
    event.title = "Standup";
    event.start = 600;
    event.end = 690;
    event.occurrenceStart = Instant{std::chrono::hours{10}};
    event.occurrenceEnd = event.occurrenceStart + std::chrono::minutes{90};
    return event;
}

TEST(WeekGridGestures, ADrawnSpanKeepsTheCellWhereTheDragBeganAndStaysInTheHours) {
    const struct {
        const char* label;
        GridGestureFrame frame;
        QPointF start, current;
        // y 100 is 10:05, in the cell 600 to 615, and y 130 is 10:42, in the cell 630 to 645, so
        // dragging down gives 600 to 645. Dragging up to y 40 reaches the cell at 525, and the end
        // stays at 615 to keep the first cell.
        std::optional<DrawnSlot> expected;
    } cases[] = {
        {"down", week, {60, 100}, {60, 130}, DrawnSlot{0, 600, 645}},
        {"up: the first cell stays", week, {60, 100}, {60, 40}, DrawnSlot{0, 525, 615}},
        {"past the bottom", week, {160, 570}, {160, 700}, DrawnSlot{1, 1185, 1200}},
        {"the start's column, not the pointer's",
         week,
         {250, 100},
         {600, 130},
         DrawnSlot{2, 600, 645}},
        {"from the gutter", week, {40, 100}, {60, 130}, std::nullopt},
        {"right of the last column", week, {746, 100}, {700, 130}, std::nullopt},
        {"columns without width", {{8, 20}, 7, 0, 15}, {60, 100}, {60, 130}, std::nullopt},
        {"negative width", {{8, 20}, 7, -10, 15}, {60, 100}, {60, 130}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawnSlot(c.frame, c.start, c.current), c.expected) << c.label;
}

TEST(WeekGridGestures, AMovedEventSnapsPastHalfAStepAndKeepsItsLengthOnTheGrid) {
    const struct {
        const char* label;
        GridGestureFrame frame;
        QPointF current;
        std::size_t column;
        // The shift is rounded, not the pointer's own time: 5 points are 6.25 minutes and round to
        // none, 6 points are 7.5 and round up to 15. Only the start is held within the hours, at
        // most 1200 - 15 = 1185, so the end may pass 20:00.
        std::int64_t from, to;
    } cases[] = {
        {"5 points stay", week, {160, 105}, 1, 600, 690},
        {"6 points, half a step", week, {160, 106}, 1, 615, 705},
        {"far down: one step before the last hour", week, {160, 5000}, 1, 1185, 1275},
        {"far up", week, {160, -5000}, 1, 480, 570},
        {"into the next column", week, {260, 100}, 2, 600, 690},
        {"far left stays on the first day", week, {-500, 100}, 0, 600, 690},
        {"far right stays on the last day", week, {5000, 100}, 6, 600, 690},
        {"columns without width keep the event's own",
         {{8, 20}, 7, 0, 15},
         {5000, 130},
         3,
         645,
         735},
    };
    for (const auto& c : cases) {
        // The event's own column is 3 while the press is in column 1. The result follows the
        // pointer's column, and 3 returns only when columns have no width.
        const MovingEvent moved =
            movedEvent(c.frame, ninetyMinutesAtTen(), "Standup", 3, {160, 100}, c.current);
        EXPECT_EQ(std::tuple(moved.column, moved.from, moved.to),
                  std::tuple(c.column, c.from, c.to))
            << c.label;
    }
}

TEST(WeekGridGestures, AResizedEventEndsOneStepAfterItsStartAtLeastAndByMidnight) {
    const struct {
        double y;
        // y 90 is before the start, so the end stops at 600 + 15. The lower limit of the pull is
        // midnight, 1440, and not the grid's last hour.
        std::int64_t to;
    } cases[] = {{130, 645}, {90, 615}, {-100, 615}, {5000, 1440}};
    for (const auto& c : cases) {
        // x 900 lies right of the last column, which shows that resizing ignores x and keeps
        // column 4.
        const MovingEvent resized =
            resizedEvent(week, ninetyMinutesAtTen(), "Standup", 4, {900, c.y});
        EXPECT_EQ(std::tuple(resized.column, resized.from, resized.to),
                  std::tuple(std::size_t{4}, std::int64_t{600}, c.to))
            << "y " << c.y;
    }
}

} // namespace
} // namespace norvalle
