/*
 * Checks the arithmetic that turns points of a week grid into days and minutes, and minutes back
 * into heights, with plain numbers and no widget. The cases share one layout: a 46-point gutter,
 * then equal columns, and hours 8 to 20 drawn 576 points high, or 48 points an hour. Columns and
 * heights are checked apart first, then joined in the last test.
 */
#include "app/agenda/WeekGeometry.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

using namespace WeekGeometry;

TEST(WeekGeometry, ColumnsShareWhatTheGutterLeavesAndNeverGoNegative) {
    struct Case {
        double width;
        std::size_t days;
        double column;
    };
    // (746 - 46) / 7 = 100. With no days the whole 700 is one column, and an infinite width gives
    // 0 instead of an infinite column.
    const Case cases[] = {
        {0, 7, 0},     {30, 7, 0},    {46, 7, 0},
        {746, 7, 100}, {746, 0, 700}, {std::numeric_limits<double>::infinity(), 7, 0},
    };
    for (const Case& item : cases)
        EXPECT_DOUBLE_EQ(columnWidth(item.width, item.days), item.column)
            << item.width << " wide, " << item.days << " days";
}

TEST(WeekGeometry, APointFallsInAColumnOnlyWhereColumnsHaveWidth) {
    struct Case {
        double x;
        double column;
        std::optional<std::size_t> found;
    };
    // A column owns its left edge but not its right one: 46 is in column 0, 745.9 in column 6 and
    // 746 in none.
    const Case cases[] = {
        {145, 100, 0},
        {46, 100, 0},
        {45.9, 100, std::nullopt},
        {745.9, 100, 6},
        {746, 100, std::nullopt},
        {100, 0, std::nullopt},
        {100, -4, std::nullopt},
        {100, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), 100, std::nullopt},
    };
    for (const Case& item : cases)
        EXPECT_EQ(columnAt(item.x, item.column, 7), item.found) << item.x << " in " << item.column;
}

TEST(WeekGeometry, MinutesOutsideTheHoursSitOnTheEdges) {
    const WeekHours hours{8, 20};
    EXPECT_DOUBLE_EQ(canvasHeight(hours), 576);
    EXPECT_DOUBLE_EQ(top(hours, 7 * 60 + 30), 0);
    EXPECT_DOUBLE_EQ(top(hours, 21 * 60), 576);
    // 75 minutes after 8:00 at 0.8 points a minute.
    EXPECT_DOUBLE_EQ(top(hours, 9 * 60 + 15), 60);
}

TEST(WeekGeometry, APointGivesTheDayAndAHalfHourStartThatEndsInTheHours) {
    const std::vector<CalendarDate> days{CalendarDate{100}, CalendarDate{101}};
    const WeekHours hours{8, 20};
    struct Case {
        double y;
        std::int64_t start;
    };
    // y 570 is about 19:52, but 60 minutes must still fit before 20:00, so the start falls back to
    // 19:00.
    for (const Case& item : {Case{100, 10 * 60}, Case{570, 19 * 60}, Case{-20, 8 * 60}}) {
        const auto found = dayAndStart(150, item.y, 100, days, hours, 60);
        ASSERT_TRUE(found) << item.y;
        EXPECT_EQ(found->day, CalendarDate{101});
        EXPECT_EQ(found->start, WallTime{item.start}) << item.y;
    }
    EXPECT_FALSE(dayAndStart(45.9, 0, 100, days, hours, 60));
    EXPECT_FALSE(dayAndStart(300, 0, 100, days, hours, 60)) << "right of the last day";
}

} // namespace
} // namespace norvalle
