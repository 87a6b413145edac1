/*
 * Tests that bands read from the model are joined to the things they belong to, and that a missing
 * day or an unlisted thing gives no band instead of an error.
 */
#include "app/agenda/GridBands.hpp"

#include "tests/app/agenda/AgendaFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class GridBandsTest : public AgendaFixture {};

TEST_F(GridBandsTest, TheListedThingsBandsCarryTheirThingAndAMissingDayGivesNone) {
    // One completion in February gives the task the band that the week of the fixture's today is
    // expected to show.
    store(task("t-ficus"), {ActionFixture::doneOn("o-done", "2025-02-10", "2025-02-10")});
    const std::vector<CalendarDate> week = model->weekDays();
    const std::vector<GridBand> bands =
        gridBands(*model, week.front(), week.back(), week.front(), BandVariant::week);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0].tracker().id, "t-ficus");
    EXPECT_EQ(bands[0].id(), bands[0].source.key());
    EXPECT_TRUE(
        gridBands(*model, std::nullopt, week.back(), week.front(), BandVariant::week).empty());
    EXPECT_TRUE(
        gridBands(*model, week.front(), week.back(), std::nullopt, BandVariant::month).empty());

    // A copy of a real band under an unlisted id, so the id alone can be the reason it is dropped.
    AgendaBand stranger = bands[0].source;
    stranger.trackerId = "t-gone";
    const std::vector<GridBand> kept = weekGridBands(*model, {stranger, bands[0].source});
    ASSERT_EQ(kept.size(), 1u) << "a band whose thing is not listed is dropped";
    EXPECT_EQ(kept[0].tracker().id, "t-ficus");
}

} // namespace
} // namespace norvalle
