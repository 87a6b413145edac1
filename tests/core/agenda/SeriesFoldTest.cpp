/*
 * Checks how overlapping or adjoining pieces of one series in one calendar are gathered, with each
 * answer given as positions in the input. foldOverlappingSeries marks the pieces that an earlier
 * one stands for, joinSeriesRuns gives each piece the head of its run, and repeatsLast moves the
 * repeats behind the rest. The first two differ in how far a run reaches, so their cases are not
 * interchangeable.
 */
#include "core/agenda/SeriesFold.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Folds = std::vector<std::optional<std::size_t>>;

// The series comes before the calendar here but after it in SeriesPiece, so that most cases need
// to name neither.
SeriesPiece piece(std::int64_t start, std::int64_t end, std::string_view series = "s",
                  std::string_view calendar = "c") {
    return {start, end, calendar, series};
}

TEST(SeriesFold, OccurrencesOfOneSeriesThatOverlapFoldIntoTheFirstOfTheirRun) {
    struct Case {
        const char* reason;
        std::vector<SeriesPiece> pieces;
        // An empty entry means the piece is kept; a number is the position of the kept piece that
        // stands for it.
        Folds expected;
    };
    constexpr auto none = std::nullopt;
    // A folded piece does not lengthen the one it folds into. In the third case 600 to 720 folds
    // into 540 to 660, yet the piece starting at 660 is kept, because only the kept end counts and
    // touching it is no overlap. The piece at 700 then folds into position 2.
    const std::vector<Case> cases{
        {"a series whose occurrences do not overlap is all kept",
         {piece(540, 600), piece(600, 660), piece(900, 960)},
         {none, none, none}},
        {"three years of a daily event on one day: the first stands for the rest",
         {piece(0, 1440), piece(0, 1440), piece(0, 1440), piece(480, 1440)},
         {none, 0, 0, 0}},
        {"a run folds into the last kept piece, and a piece after its end is kept",
         {piece(540, 660), piece(600, 720), piece(660, 780), piece(700, 800)},
         {none, 0, none, 2}},
        {"other series and other calendars are never folded",
         {piece(0, 1440), piece(0, 1440, "other"), piece(0, 1440, "s", "elsewhere"),
          piece(60, 120)},
         {none, none, none, 0}},
        {"pieces of no series stand alone",
         {piece(540, 600, ""), piece(540, 600, ""), piece(540, 600, "", "")},
         {none, none, none}},
        {"nothing to fold", {}, {}},
    };
    for (const Case& item : cases)
        EXPECT_EQ(foldOverlappingSeries(item.pieces), item.expected) << item.reason;
}

TEST(SeriesFold, OneSeriesLaidAlongDaysJoinsIntoRunsAcrossWhatTheyCover) {
    struct Case {
        const char* reason;
        std::vector<SeriesPiece> pieces;
        // Each entry is the position of the run's first piece, so a piece that starts a run holds
        // its own position.
        std::vector<std::size_t> heads;
    };
    // Unlike folding, joining lets a run grow and accepts a start equal to its end. With 0 to 3, 2
    // to 9 and 8 to 10, the second piece moves the end to 9, so the third still joins. A run that
    // ends at 3 does not take a piece starting at 4, which becomes the new head.
    const std::vector<Case> cases{
        {"occurrences of two days each, one a day, make one run",
         {piece(0, 2), piece(1, 3), piece(2, 4), piece(3, 5)},
         {0, 0, 0, 0}},
        {"occurrences of one day each, one after the other, make one run",
         {piece(0, 1), piece(1, 2), piece(2, 3)},
         {0, 0, 0}},
        {"a run reaches past its head: a piece within the later end joins it",
         {piece(0, 3), piece(2, 9), piece(8, 10)},
         {0, 0, 0}},
        {"a day without the series ends the run",
         {piece(0, 2), piece(1, 3), piece(4, 6), piece(5, 7)},
         {0, 0, 2, 2}},
        {"other series, other calendars and pieces of no series keep runs of their own",
         {piece(0, 5), piece(1, 5, "other"), piece(2, 5, "s", "elsewhere"), piece(3, 5, ""),
          piece(4, 6)},
         {0, 1, 2, 3, 0}},
        {"nothing to join", {}, {}},
    };
    for (const Case& item : cases)
        EXPECT_EQ(joinSeriesRuns(item.pieces), item.heads) << item.reason;
}

TEST(SeriesFold, RepeatsComeAfterTheOthersEachInTheirOrder) {
    struct Occurrence {
        std::string series;
        std::int64_t start;
        bool operator==(const Occurrence&) const = default;
    };
    // Each lasts 60, so a at 30 overlaps a at 0 and goes last. The b at 90 starts after the first
    // b ended at 60, so it is no repeat and keeps its place.
    const std::vector<Occurrence> day{{"a", 0}, {"b", 0}, {"a", 30}, {"c", 60}, {"b", 90}};
    const std::vector<Occurrence> ordered = repeatsLast(day, [](const Occurrence& occurrence) {
        return SeriesPiece{occurrence.start, occurrence.start + 60, "c", occurrence.series};
    });
    EXPECT_EQ(ordered,
              (std::vector<Occurrence>{{"a", 0}, {"b", 0}, {"c", 60}, {"b", 90}, {"a", 30}}));
}

} // namespace
} // namespace norvalle
