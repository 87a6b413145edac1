/*
 * Turns dated whole-day items into bars on a grid: dates become columns counted from the first
 * visible day, ranges are clipped to the visible days, and each bar takes the first row free over
 * its columns. The week used by placeInWeek starts on the 10th, so a March day within it has the
 * column "day minus 10". Placements come back in the order they were handled, not in input order,
 * so the comparisons pin the sorting as well as the rows.
 */
#include "core/agenda/WholeDayPlacement.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The visible week is 2025-03-10 (column 0) to 2025-03-16 (column 6).
std::vector<WholeDayPlacement> placeInWeek(const std::vector<WholeDayItem>& items) {
    return WholeDayPlacement::place(items, day("2025-03-10"), day("2025-03-16"));
}

WholeDayItem item(const char* id, const char* first, const char* last) {
    return {id, day(first), day(last)};
}

// Item a fills row 0 up to column 1, so c, which starts in column 1, moves to row 1. Item b starts
// in column 2, after a has ended, and returns to row 0.
TEST(WholeDayPlacement, FirstFitInSortedOrder) {
    // Columns 0–1, 2–3 and 1–2 in that input order: handled as 0–1, 1–2, 2–3.
    EXPECT_EQ(
        placeInWeek({item("a", "2025-03-10", "2025-03-11"), item("b", "2025-03-12", "2025-03-13"),
                     item("c", "2025-03-11", "2025-03-12")}),
        (std::vector<WholeDayPlacement>{{"a", 0, 1, 0, false, false},
                                        {"c", 1, 2, 1, false, false},
                                        {"b", 2, 3, 0, false, false}}));
    // Equal columns keep the input order; a later item reuses the top row.
    EXPECT_EQ(
        placeInWeek({item("x", "2025-03-12", "2025-03-12"), item("y", "2025-03-12", "2025-03-12"),
                     item("z", "2025-03-15", "2025-03-16")}),
        (std::vector<WholeDayPlacement>{{"x", 2, 2, 0, false, false},
                                        {"y", 2, 2, 1, false, false},
                                        {"z", 5, 6, 0, false, false}}));
}

// The items "before" and "after" miss the week by one day and yield no placement. A reversed range
// counts as its first day alone: the 14th gives column 4 without continuation flags. It takes row
// 1 because "across" fills row 0 for the whole week while "tail" leaves row 1 free from column 2
// on.
TEST(WholeDayPlacement, ClippingAndContinuation) {
    EXPECT_EQ(placeInWeek({
                  item("short", "2025-03-10", "2025-03-10"),
                  item("before", "2025-03-01", "2025-03-09"),
                  item("after", "2025-03-17", "2025-03-20"),
                  item("reversed", "2025-03-14", "2025-03-12"),
                  item("tail", "2025-03-07", "2025-03-11"),
                  item("across", "2025-02-01", "2025-04-01"),
                  item("end", "2025-03-16", "2025-03-18"),
              }),
              (std::vector<WholeDayPlacement>{{"across", 0, 6, 0, true, true},
                                              {"tail", 0, 1, 1, true, false},
                                              {"short", 0, 0, 2, false, false},
                                              {"reversed", 4, 4, 1, false, false},
                                              {"end", 6, 6, 1, false, true}}));
}

TEST(WholeDayPlacement, SingleDayAndEmptyRanges) {
    const std::vector<WholeDayItem> items = {item("a", "2025-03-01", "2025-03-20"),
                                             item("b", "2025-03-10", "2025-03-10"),
                                             item("c", "2025-03-10", "2025-03-11")};
    // With one visible day all three items shrink to column 0, so they need three rows. The flags
    // still come from the real dates: c starts on that day and goes on after it.
    EXPECT_EQ(WholeDayPlacement::place(items, day("2025-03-10"), day("2025-03-10")),
              (std::vector<WholeDayPlacement>{{"a", 0, 0, 0, true, true},
                                              {"b", 0, 0, 1, false, false},
                                              {"c", 0, 0, 2, false, true}}));
    // A visible range that ends before it starts gives no placements, even though item a covers
    // both days.
    EXPECT_TRUE(WholeDayPlacement::place(items, day("2025-03-10"), day("2025-03-09")).empty());
    EXPECT_TRUE(placeInWeek({}).empty());
}

TEST(WholeDayPlacement, JSONForms) {
    expectJSONForm(item("e1", "2025-03-10", "2025-03-12"),
                   R"({"id":"e1","first":"2025-03-10","last":"2025-03-12"})");
    // The keys `first` and `last` hold dates in an item but column numbers in a placement.
    expectJSONForm(WholeDayPlacement{"e1", 0, 2, 1, true, false},
                   R"({"id":"e1","first":0,"last":2,"row":1,"continuesBefore":true,
                       "continuesAfter":false})");
    // The continuation flags have no default when read: leaving one out is an error, not false.
    expectKeyedErrors<WholeDayPlacement>(
        {{R"({"id":"e1","first":0,"last":2,"row":1,"continuesBefore":true})",
          JSONDecodingError::Kind::keyNotFound, "continuesAfter"}});
    expectKeyedErrors<WholeDayItem>(
        {{R"({"id":"e1","first":"2025-03-10"})", JSONDecodingError::Kind::keyNotFound, "last"}});
}

} // namespace
} // namespace norvalle
