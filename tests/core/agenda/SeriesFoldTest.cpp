#include "core/agenda/SeriesFold.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Folds = std::vector<std::optional<std::size_t>>;

SeriesPiece piece(std::int64_t start, std::int64_t end, std::string_view series = "s",
                  std::string_view calendar = "c") {
    return {start, end, calendar, series};
}

TEST(SeriesFold, OccurrencesOfOneSeriesThatOverlapFoldIntoTheFirstOfTheirRun) {
    struct Case {
        const char* reason;
        std::vector<SeriesPiece> pieces;
        Folds expected;
    };
    constexpr auto none = std::nullopt;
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

TEST(SeriesFold, TheValuesLeftKeepTheirOrder) {
    struct Occurrence {
        std::string series;
        std::int64_t start;
        bool operator==(const Occurrence&) const = default;
    };
    const std::vector<Occurrence> day{{"a", 0}, {"b", 0}, {"a", 30}, {"c", 60}, {"b", 90}};
    const std::vector<Occurrence> kept =
        withoutFoldedOccurrences(day, [](const Occurrence& occurrence) {
            return SeriesPiece{occurrence.start, occurrence.start + 60, "c", occurrence.series};
        });
    EXPECT_EQ(kept, (std::vector<Occurrence>{{"a", 0}, {"b", 0}, {"c", 60}, {"b", 90}}));
}

} // namespace
} // namespace norvalle
