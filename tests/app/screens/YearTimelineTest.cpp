/*
 * Checks the geometry of the year frieze as plain numbers, with no widget. A timeline is built
 * from a start date and a card width, optionally with the widths the months want and need and a
 * text scale, and it splits the card into a label column, the twelve months and a column of next
 * dates. The usual columns take 230 + 130 = 360 points, which most of the expected numbers rest
 * on. Month edges and today's rule are measured from the card's left, label column included,
 * whereas day positions start at 0 on the track.
 */
#include "app/screens/YearTimeline.hpp"

#include <gmock/gmock.h>

namespace norvalle {
namespace {

CalendarDate date(std::int64_t year, std::int64_t month, std::int64_t day) {
    return CalendarDate::fromComponents(year, month, day);
}

// The columns take 360 points, so a card of 459 would leave 99 and is raised to 100, 460 leaves
// exactly 100, and 1000 leaves 640.
TEST(YearTimeline, TheTimelineTakesTheCardLessItsColumnsAndAtLeast100Points) {
    const struct {
        double cardWidth;
        double width;
    } cases[] = {{0, 100}, {459, 100}, {460, 100}, {1000, 640}};
    for (const auto& c : cases)
        EXPECT_EQ(YearTimeline(date(2026, 3, 1), c.cardWidth).width(), c.width) << c.cardWidth;
}

TEST(YearTimeline, OnANarrowCardTheColumnsGiveWayToTheMonthsAndTheMonthsKeepTheirLetters) {
    // The months want 500 points for their short names and need 300 for their letters.
    const YearTimeline::Fit fit{500, 300};
    // The cases follow the order in which space is given up. Columns shrink together to three
    // quarters (270) while the months want 500, then the months shrink to 300, then the columns go
    // on to half (180). After that only the next dates shrink, down to 0. At 788 points, 788 - 500
    // = 288 is 80% of 360, which gives 184 and 104.
    const struct {
        const char* reason;
        double cardWidth;
        double label, width, next;
    } cases[] = {
        {"a wide card keeps the whole columns", 900, 230, 540, 130},
        {"just wide enough", 860, 230, 500, 130},
        {"the columns give what the months want", 788, 184, 500, 104},
        {"the columns keep three quarters", 700, 172.5, 430, 97.5},
        {"the columns give more for the months' letters", 500, 200 * 230 / 360.0, 300,
         200 * 130 / 360.0},
        {"the next dates give more for the letters", 470, 115, 300, 55},
        {"the next dates give all for the letters", 400, 115, 300, 0},
        {"the columns keep half, the letters wider than the card", 380, 115, 300, 0},
        {"before the card is measured", 0, 230, 300, 130},
    };
    for (const auto& c : cases) {
        const YearTimeline timeline(date(2026, 3, 1), c.cardWidth, fit);
        EXPECT_DOUBLE_EQ(timeline.labelColumn(), c.label) << c.reason;
        EXPECT_DOUBLE_EQ(timeline.width(), c.width) << c.reason;
        EXPECT_DOUBLE_EQ(timeline.nextDateColumn(), c.next) << c.reason;
        EXPECT_DOUBLE_EQ(timeline.months().front().left, c.label) << c.reason;
        // The content can be wider than the card: at 380 points it is 115 + 300 + 0 = 415.
        EXPECT_DOUBLE_EQ(timeline.contentWidth(), c.label + c.width + c.next) << c.reason;
    }
}

// The scale doubles the columns to 460 + 260 = 720 but not the widths in the fit. The lower bound
// stays that of unscaled text, 115 + 65 = 180, so at 560 points the columns may share 260, well
// under half of 720.
TEST(YearTimeline, AtTwiceTheTextTheColumnsAreTwiceAsWideAndGiveWayDownToTheirUsualHalf) {
    const YearTimeline::Fit fit{500, 300};
    const struct {
        const char* reason;
        double cardWidth;
        double label, width, next;
    } cases[] = {
        {"a wide card keeps the whole columns", 1400, 460, 680, 260},
        {"before the card is measured", 0, 460, 300, 260},
        {"the columns give more for the months' letters", 700, 460 * 400 / 720.0, 300,
         260 * 400 / 720.0},
        {"below their usual half", 560, 460 * 260 / 720.0, 300, 260 * 260 / 720.0},
        {"the usual half, the next dates then giving all", 400, 115, 300, 0},
    };
    for (const auto& c : cases) {
        const YearTimeline timeline(date(2026, 3, 1), c.cardWidth, fit, 2);
        EXPECT_DOUBLE_EQ(timeline.labelColumn(), c.label) << c.reason;
        EXPECT_DOUBLE_EQ(timeline.width(), c.width) << c.reason;
        EXPECT_DOUBLE_EQ(timeline.nextDateColumn(), c.next) << c.reason;
    }
}

// The span from November 2027 holds 29 February 2028, hence 366 days and still two points a day.
// Neighbouring edges are compared exactly, because any difference would show as a gap or an
// overlap between months.
TEST(YearTimeline, TheMonthsTileTheTimelineAndALeapFebruaryIsOneDayWider) {
    const YearTimeline timeline(date(2027, 11, 1), 1092); // 732 points over 366 days
    ASSERT_EQ(timeline.spanDays(), 366);
    const auto months = timeline.months();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front().left, 230);
    EXPECT_EQ(months.back().right, 230 + 732);
    for (std::size_t i = 1; i < months.size(); ++i)
        EXPECT_EQ(months[i].left, months[i - 1].right) << i;
    const auto& february = months[3];
    ASSERT_EQ(february.first, date(2028, 2, 1));
    EXPECT_DOUBLE_EQ(february.right - february.left, 29 * 2.0);
}

// A frieze that starts in January has one month that is both labelled and lined. One that starts
// in September has two marks, since its first month needs the year but no line.
TEST(YearTimeline, TheYearIsLabelledAtTheFirstMonthAndEachJanuaryButLinedOnlyAtJanuary) {
    const auto marks = [](CalendarDate start) {
        std::vector<std::tuple<std::int64_t, bool, bool>> found;
        for (const auto& month : YearTimeline(start, 800).months())
            if (month.showsYear || month.startsYear)
                found.emplace_back(month.first.month(), month.showsYear, month.startsYear);
        return found;
    };
    using Mark = std::tuple<std::int64_t, bool, bool>;
    EXPECT_THAT(marks(date(2026, 1, 1)), ::testing::ElementsAre(Mark{1, true, true}));
    EXPECT_THAT(marks(date(2026, 9, 1)),
                ::testing::ElementsAre(Mark{9, true, false}, Mark{1, true, true}));
}

TEST(YearTimeline, DaysOutsideTheFriezeStandAtItsEnds) {
    const YearTimeline timeline(date(2026, 1, 1), 1090); // 730 points over 365 days
    EXPECT_EQ(timeline.dayPosition(date(2025, 6, 1)), 0);
    EXPECT_EQ(timeline.dayPosition(date(2026, 1, 3)), 4);
    // The day after the last one maps to the track's full width, so an exclusive end day can be
    // placed without a special case.
    EXPECT_EQ(timeline.dayPosition(date(2027, 1, 1)), 730);
    EXPECT_EQ(timeline.dayPosition(date(2030, 1, 1)), 730);
}

TEST(YearTimeline, TodaysRuleStandsOnlyWithinTheFrieze) {
    const YearTimeline timeline(date(2026, 1, 1), 1090);
    // The first day starts at 230 on the card and the rule's left edge stands one point before it.
    EXPECT_EQ(timeline.todayRuleLeft(date(2026, 1, 1)), 229);
    EXPECT_EQ(timeline.todayRuleLeft(date(2025, 12, 31)), std::nullopt);
    EXPECT_EQ(timeline.todayRuleLeft(date(2027, 1, 1)), std::nullopt);
}

// The steps are uneven, 10 points for the second line and 22 for the third, so the height can't be
// worked out as a fixed amount per line.
TEST(YearTimeline, TheEventsBandGrowsWithItsLinesFrom44Points) {
    const struct {
        bool hasEvents;
        std::int64_t lines;
        double height;
    } cases[] = {{false, 0, 0}, {true, 1, 44}, {true, 2, 54}, {true, 3, 76}};
    for (const auto& c : cases)
        EXPECT_EQ(YearTimeline::eventsBandHeight(c.hasEvents, c.lines), c.height) << c.lines;
    // The total is the first two heights plus a row height times the number of rows: 44 + 0 + 48 *
    // 3 = 188.
    EXPECT_EQ(YearTimeline::contentHeight(44, 0, 48, 3), 44 + 3 * 48);
    EXPECT_EQ(YearTimeline::contentHeight(60, 54, 63, 2), 60 + 54 + 2 * 63);
}

} // namespace
} // namespace norvalle
