/*
 * Tests how bands are divided between the rows that fit and a control for the rest, and how a
 * projected band is told apart from the current one of the same thing.
 */
#include "app/agenda/FitBands.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The row is given by hand, so the division can be tested without a model or a layout.
GridBand band(const char* trackerId, std::int64_t row, std::string title = {}) {
    Tracker tracker;
    tracker.id = trackerId;
    tracker.title = std::move(title);
    AgendaBand source;
    source.trackerId = trackerId;
    source.row = row;
    return {std::move(tracker), std::move(source)};
}

std::vector<std::string> ids(const std::vector<GridBand>& bands) {
    std::vector<std::string> result;
    for (const GridBand& item : bands)
        result.push_back(item.id());
    return result;
}

TEST(FitBands, RowsBelowTheLimitShowAndTheRestWaitBehindTheMoreRow) {
    const std::vector<GridBand> bands{band("d", 3), band("a", 0), band("c", 2), band("b", 1)};
    struct Case {
        std::int64_t limit;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
        std::int64_t rows;
    };
    // With a limit of 2, rows 0 and 1 show and a third row holds the control. The shown bands keep
    // the input's order, as the case of 4 tells, while the hidden ones are sorted by row: d comes
    // before c in the input but after it here.
    const Case cases[] = {
        {2, {"a", "b"}, {"c", "d"}, 3},
        {4, {"d", "a", "c", "b"}, {}, 4},
        {0, {}, {"a", "b", "c", "d"}, 1},
    };
    for (const Case& item : cases) {
        const FittedBands fitted = fitBands(bands, item.limit);
        EXPECT_EQ(ids(fitted.shown), item.shown) << item.limit;
        EXPECT_EQ(ids(fitted.hidden), item.hidden) << item.limit;
        EXPECT_EQ(fitted.rows, item.rows) << item.limit;
    }
    // Without bands there is no row at all, not even for the control.
    EXPECT_EQ(fitBands({}, 2).rows, 0);
}

TEST(FitBands, AProjectedBandKeepsItsOwnIdentityAndThing) {
    GridBand current = band("t", 0);
    GridBand projected = band("t", 1, "projected");
    // The projected day becomes part of the id, which keeps two bands of one thing distinct.
    projected.source.projectedDue = CalendarDate::parse("2025-06-01");
    const FittedBands fitted = fitBands({current, projected}, 4);
    EXPECT_EQ(ids(fitted.shown), (std::vector<std::string>{"t", "t-2025-06-01"}));
    EXPECT_EQ(fitted.shown[1].tracker().title, "projected");
}

} // namespace
} // namespace norvalle
