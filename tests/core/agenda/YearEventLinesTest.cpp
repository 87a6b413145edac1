/*
 * Lays out long events for a year view in two separate stages. The first picks the items that
 * deserve a bar and orders them by date; the second takes measured boxes, in the order given, and
 * finds a line for each bar and a spot for its title. The tests exercise the stages apart:
 * `chosenIds` covers the choice, `placed` the packing. Title placement comes before line choice,
 * because a title outside its bar needs room on the line too.
 */
#include "core/agenda/YearEventLines.hpp"

#include "core/json/RawValueJSON.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Without minutes, the dates alone decide whether the item is longer than a day.
YearEventItem wholeDays(const char* id, const char* first, const char* last) {
    return {id, day(first), day(last), std::nullopt, false};
}

// With minutes given, the length decides and the dates do not: 1439 minutes over two dates get no
// bar, while 1440 minutes on a single date do.
YearEventItem timed(const char* id, const char* first, const char* last, std::int64_t minutes) {
    return {id, day(first), day(last), minutes, false};
}

// The span includes 2025-03-01 but not 2026-03-01: an event ending on the first date is kept, one
// starting on the second is left out.
std::vector<std::string> chosenIds(const std::vector<YearEventItem>& items) {
    std::vector<std::string> ids;
    for (const YearEventItem& item :
         YearEventLines::place(items, day("2025-03-01"), day("2026-03-01"))) {
        ids.push_back(item.id);
    }
    return ids;
}

TEST(YearEventLines, OnlyEventsLongerThanADayInTheSpanGetBars) {
    // Nine days inside the span would earn a bar, so only the flag can keep this item out.
    YearEventItem ofThing = wholeDays("thing", "2025-05-01", "2025-05-09");
    ofThing.ofThing = true;
    // The result is in order of start, not of input: "ends on from" begins on 2025-02-28 and so
    // moves ahead of "month turn", which was listed before it.
    EXPECT_EQ(
        chosenIds({
            wholeDays("single day", "2025-05-01", "2025-05-01"),
            wholeDays("month turn", "2025-05-31", "2025-06-01"),
            timed("1439 over midnight", "2025-06-01", "2025-06-02", 1439),
            timed("1440 midnight to midnight", "2025-06-03", "2025-06-03", 1440),
            ofThing,
            wholeDays("starts on until", "2026-03-01", "2026-03-02"),
            wholeDays("ends on from", "2025-02-28", "2025-03-01"),
            wholeDays("ends before from", "2025-02-27", "2025-02-28"),
            wholeDays("reversed", "2025-07-01", "2025-06-01"),
        }),
        (std::vector<std::string>{"ends on from", "month turn", "1440 midnight to midnight"}));
}

// "short" and "short again" differ only in their ids, so nothing but input order can separate
// them, and neither is dropped as a duplicate.
TEST(YearEventLines, SameStartLongerFirstThenInputOrder) {
    EXPECT_EQ(chosenIds({wholeDays("short", "2025-05-01", "2025-05-02"),
                         wholeDays("long", "2025-05-01", "2025-05-09"),
                         wholeDays("short again", "2025-05-01", "2025-05-02"),
                         wholeDays("earlier", "2025-04-30", "2025-05-01")}),
              (std::vector<std::string>{"earlier", "long", "short", "short again"}));
}

using Title = YearEventPlacement::Title;
using Box = YearEventSpec::Box;

// A box holds its id, left edge, right edge and title width, in that order. The gap is fixed at 4
// and serves twice: between neighbours on a line, and between a bar and a title outside it.
YearEventLines placed(std::vector<Box> boxes, double limit = 200, double padding = 6) {
    return YearEventLines::placeBoxes(YearEventSpec{limit, 4, padding, std::move(boxes)});
}

TEST(YearEventLines, TitlesGoInsideAfterBeforeOrNowhere) {
    // Gap 4, padding 6, titles 20 points wide.
    struct Case {
        const char* name;
        // A title fits inside when the bar is at least its width plus padding on both sides: 42 -
        // 10 = 32 = 20 + 6 + 6.
        Box box;
        // Right edge that a title placed after its bar may touch but not pass. For bar b that
        // title runs from 40 + 4 = 44 to 64, so a limit of 64 accepts it and 63.5 does not.
        double limit;
        Title title;
        // Left edge of a title outside its bar; unset for inside and hidden. Before the bar it is
        // left - gap - width: 24 - 4 - 20 = 0 is still allowed, while 23 gives -1 and the title is
        // hidden.
        std::optional<double> titleX;
    } cases[] = {
        {"exactly wide enough", {"a", 10, 42, 20}, 200, Title::inside, std::nullopt},
        {"after, ending on the limit", {"b", 30, 40, 20}, 64, Title::after, 44},
        {"past the limit by half a point", {"b", 30, 40, 20}, 63.5, Title::before, 6},
        {"before, starting at 0", {"c", 24, 34, 20}, 50, Title::before, 0},
        {"nowhere", {"d", 23, 33, 20}, 50, Title::hidden, std::nullopt},
    };
    for (const Case& c : cases) {
        const YearEventLines lines = placed({c.box}, c.limit);
        EXPECT_EQ(lines.placements,
                  (std::vector<YearEventPlacement>{{c.box.id, 0, c.title, c.titleX}}))
            << c.name;
        EXPECT_EQ(lines.lines, 1) << c.name;
    }
}

TEST(YearEventLines, BarsStackOnTheFirstLineWithRoom) {
    // Empty titles without padding stay inside their bars.
    const YearEventLines lines = placed(
        {
            {"a", 0, 100, 0},     // line 0, ends at 100
            {"b", 104, 150, 0},   // 100 + 4 <= 104: joins line 0
            {"c", 153.5, 160, 0}, // 150 + 4 > 153.5: line 1
            {"d", 154, 170, 0},   // fits line 0 (150 + 4 <= 154)
            {"e", 165, 190, 0},   // line 1 ends at 160: joins it
            {"f", 150, 180, 0},   // neither line: line 2
        },
        200, 0);
    std::vector<std::int64_t> lineNumbers;
    for (const YearEventPlacement& placement : lines.placements) {
        lineNumbers.push_back(placement.line);
    }
    EXPECT_EQ(lineNumbers, (std::vector<std::int64_t>{0, 0, 1, 0, 1, 2}));
    EXPECT_EQ(lines.lines, 3);
    // Without boxes the line count is 0, not 1.
    EXPECT_EQ(placed({}), (YearEventLines{{}, 0}));
}

TEST(YearEventLines, OutsideTitlesClaimTheirRoom) {
    // Bar a ends at 40 on line 0. Bar b (50 to 56) with its title after it
    // claims line 0 up to 56 + 4 + 20 = 80. Bar c (90 to 96) alone would fit
    // there (80 + 4 <= 90), but its title before it starts at 66, so it takes a
    // new line; a hidden title claims only its bar (d joins line 0).
    const YearEventLines lines =
        placed({{"a", 0, 40, 0}, {"b", 50, 56, 20}, {"c", 90, 96, 20}, {"d", 200, 300, 400}}, 85);
    // The limit of 85 restrains titles, not bars: c and d lie beyond it and are still placed. The
    // title of c would end at 96 + 4 + 20 = 120, so it goes before the bar at 90 - 4 - 20 = 66.
    // The title of d fits neither inside 100 points, nor after, nor before at 200 - 4 - 400.
    EXPECT_EQ(lines.placements,
              (std::vector<YearEventPlacement>{{"a", 0, Title::inside, std::nullopt},
                                               {"b", 0, Title::after, 60},
                                               {"c", 1, Title::before, 66},
                                               {"d", 0, Title::hidden, std::nullopt}}));
    EXPECT_EQ(lines.lines, 2);
}

TEST(YearEventLines, JSONForms) {
    expectJSONForm(timed("e", "2025-05-01", "2025-05-02", 1440),
                   R"({"id":"e","first":"2025-05-01","last":"2025-05-02","minutes":1440,
                       "ofThing":false})");
    // The two optional parts differ: missing minutes stay missing, while a missing `ofThing`
    // becomes an explicit false.
    expectReadsAs<YearEventItem>(R"({"id":"e","first":"2025-05-01","last":"2025-05-02"})",
                                 R"({"id":"e","first":"2025-05-01","last":"2025-05-02",
                                     "ofThing":false})");
    expectJSONForm(YearEventSpec{300, 4, 6, {{"a", 1.5, 20, 12.25}}},
                   R"({"limit":300,"gap":4,"padding":6,
                       "boxes":[{"id":"a","left":1.5,"right":20,"title":12.25}]})");
    expectJSONForm(YearEventPlacement{"a", 2, Title::before, 6.5},
                   R"({"id":"a","line":2,"title":"before","titleX":6.5})");
    // A title without a position leaves the `titleX` key out instead of writing null.
    expectJSONForm(YearEventPlacement{"a", 0, Title::hidden, std::nullopt},
                   R"({"id":"a","line":0,"title":"hidden"})");
    expectKeyedErrors<YearEventSpec>(
        {{R"({"limit":300,"gap":4,"boxes":[]})", JSONDecodingError::Kind::keyNotFound, "padding"}});
    // "above" has the right type but is no known title place, so the error is corrupted data and
    // not a type mismatch.
    expectKeyedErrors<YearEventPlacement>({{R"({"id":"a","line":0,"title":"above"})",
                                            JSONDecodingError::Kind::dataCorrupted, "title"}});
}

} // namespace
} // namespace norvalle
