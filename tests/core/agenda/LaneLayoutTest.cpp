/*
 * Checks how an agenda's bands are packed into a lane of chips and bars. laneUnits groups late and
 * open bands into chip units and leaves bars as units of their own; ChipFlow breaks chips into
 * lines; layLane stacks lines and bars into rows under a row limit; lane takes that limit from a
 * LaneSpec. Chip widths come from a map by band key, so the tests need no text measuring. Bands
 * without room end up in a chip line's more list or in the lane's hidden list.
 */
#include "core/agenda/LaneLayout.hpp"

#include "BandFixtures.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

using namespace norvalle::testing;

std::vector<AgendaBand> lateChips(int count) {
    std::vector<AgendaBand> bands;
    for (int index = 0; index < count; ++index) {
        bands.push_back(lateMarker("l" + std::to_string(index), 0));
    }
    return bands;
}

std::map<std::string, double> widthsOf(const std::vector<AgendaBand>& bands, double width) {
    std::map<std::string, double> widths;
    for (const AgendaBand& band : bands) {
        // The map goes by key rather than id because a projected band's key also carries its date,
        // as in p-2024-05-02.
        widths[band.key()] = width;
    }
    return widths;
}

std::vector<double> xs(const std::vector<LaneChip>& line) {
    std::vector<double> result;
    for (const LaneChip& chip : line) {
        result.push_back(chip.x);
    }
    return result;
}

TEST(LaneUnits, GroupsLateAndOpenBandsAtTheirFirstPlace) {
    AgendaBand lateAndOpen = lateMarker("l2", 0);
    lateAndOpen.continuesBefore = lateAndOpen.continuesAfter = true;
    const AgendaBand l1 = lateMarker("l1", 2), a = bar("a", 0, 3), o1 = openBand("o1", 7);
    // l2 counts as both late and open; late wins, and it joins l1 at the front of the lane instead
    // of standing at its own place.
    EXPECT_EQ(
        Engine::laneUnits({l1, a, o1, lateAndOpen}),
        (std::vector<Engine::LaneUnit>{
            Engine::LaneUnit::chips(LaneChipRow::Kind::late, {l1, lateAndOpen}),
            Engine::LaneUnit::band(a), Engine::LaneUnit::chips(LaneChipRow::Kind::open, {o1})}));
    EXPECT_TRUE(Engine::laneUnits({}).empty());
}

TEST(ChipFlow, ChipWidthsFromMeasures) {
    AgendaBand projected = bar("p", 0, 1);
    projected.projectedDue = CalendarDate::fromComponents(2024, 5, 2);
    const std::vector<AgendaBand> bands{bar("none", 0, 0), bar("wide", 0, 0), bar("small", 0, 0),
                                        projected};
    // The band without a measure gets 200, and 250 is cut to 200; on a line of 150 both are cut to
    // 150. The projected band reads its dated key and gets 90, so the entry for plain p must have
    // no effect.
    const std::map<std::string, double> measured{
        {"wide", 250}, {"small", 80}, {"p-2024-05-02", 90}, {"p", 10}};
    struct Case {
        double lineWidth;
        std::vector<double> widths;
    };
    for (const Case& c : {Case{1000, {200, 200, 80, 90}}, Case{150, {150, 150, 80, 90}}}) {
        const ChipFlow flow = ChipFlow::flow(bands, measured, 0, c.lineWidth, 0, 0);
        std::vector<double> widths;
        for (const auto& line : flow.lines) {
            for (const LaneChip& chip : line) {
                widths.push_back(chip.width);
            }
        }
        EXPECT_EQ(widths, c.widths) << c.lineWidth;
    }
}

TEST(ChipFlow, FiveChipsOf120OnALineOf500) {
    const auto bands = lateChips(5);
    const auto widths = widthsOf(bands, 120);

    // The last four arguments are the line limit, the line width, the gap and the room for the
    // more control. Chips start 120 + 6 = 126 apart and the fourth ends at 378 + 120 = 498, so a
    // line of 500 holds four.
    const ChipFlow twoLines = ChipFlow::flow(bands, widths, 2, 500, 6, 60);
    ASSERT_EQ(twoLines.lines.size(), 2u);
    EXPECT_EQ(xs(twoLines.lines[0]), (std::vector<double>{0, 126, 252, 378}));
    EXPECT_EQ(xs(twoLines.lines[1]), (std::vector<double>{0}));
    EXPECT_TRUE(twoLines.more.empty());

    // The gap before the control counts even when the control has no width: 498 + 6 + 0 = 504 just
    // fits.
    const ChipFlow oneLineNoControl = ChipFlow::flow(bands, widths, 1, 504, 6, 0);
    EXPECT_EQ(xs(oneLineNoControl.lines[0]), (std::vector<double>{0, 126, 252, 378}));
    EXPECT_EQ(oneLineNoControl.more, (std::vector<AgendaBand>{bands[4]}));

    // 378 + 120 + 6 + 60 > 500: the fourth chip makes room for the control.
    const ChipFlow oneLine = ChipFlow::flow(bands, widths, 1, 500, 6, 60);
    EXPECT_EQ(xs(oneLine.lines[0]), (std::vector<double>{0, 126, 252}));
    EXPECT_EQ(oneLine.more, (std::vector<AgendaBand>{bands[3], bands[4]}));

    // A line limit of 0 means no limit, so 12 chips at four to a line give three lines.
    const ChipFlow unlimited =
        ChipFlow::flow(lateChips(12), widthsOf(lateChips(12), 120), 0, 500, 6, 60);
    EXPECT_EQ(unlimited.lines.size(), 3u);
    EXPECT_TRUE(unlimited.more.empty());
}

TEST(ChipFlow, EdgeLines) {
    const ChipFlow empty = ChipFlow::flow({}, {}, 2, 500, 6, 60);
    EXPECT_EQ(empty.lines.size(), 1u);
    EXPECT_TRUE(empty.lines[0].empty());
    // A chip wider than the line fills a line alone; the control may empty the line.
    const auto bands = lateChips(2);
    // Each unmeasured chip is cut to the line's 150, and 150 + 6 + 60 does not fit, so the single
    // line gives up its chip and both go to more.
    const ChipFlow wide = ChipFlow::flow(bands, {}, 1, 150, 6, 60);
    EXPECT_TRUE(wide.lines[0].empty());
    EXPECT_EQ(wide.more, bands);
}

TEST(LayLane, ChipRowsThenBars) {
    const auto chips = lateChips(5);
    const auto widths = widthsOf(chips, 120);
    const AgendaBand a = bar("a", 1, 3);
    const std::vector<Engine::LaneUnit> units{
        Engine::LaneUnit::chips(LaneChipRow::Kind::late, chips), Engine::LaneUnit::band(a)};

    const Lane lane = Engine::layLane(units, 7, widths, Engine::noRowLimit, 500, 6, 60);
    ASSERT_EQ(lane.chipRows.size(), 2u);
    EXPECT_EQ(lane.chipRows[0].row, 0);
    EXPECT_EQ(lane.chipRows[1].row, 1);
    EXPECT_EQ(lane.chipRows[1].kind, LaneChipRow::Kind::late);
    EXPECT_EQ(lane.bands, (std::vector<AgendaBand>{withRow(a, 2)}));
    EXPECT_TRUE(lane.hidden.empty());
    EXPECT_EQ(lane.rows, 3);

    // Row limit 1: the second line, and everything after it, is hidden.
    const Lane limited = Engine::layLane(units, 7, widths, 1, 500, 6, 60);
    // Hidden bands take one row of their own below the laid ones, so rows is 1 + 1 = 2. The fifth
    // chip goes to the hidden list rather than to the line's more list.
    ASSERT_EQ(limited.chipRows.size(), 1u);
    EXPECT_TRUE(limited.chipRows[0].more.empty());
    EXPECT_EQ(limited.hidden, (std::vector<AgendaBand>{chips[4], a}));
    EXPECT_TRUE(limited.bands.empty());
    EXPECT_EQ(limited.rows, 2);
}

TEST(LayLane, BarsTakeTheFirstRowWithFreeDays) {
    const AgendaBand a = bar("a", 0, 2), b = bar("b", 3, 6), c = bar("c", 2, 4),
                     d = bar("d", -3, 0), e = bar("e", 5, 40);
    std::vector<Engine::LaneUnit> units;
    for (const AgendaBand& band : {a, b, c, d, e}) {
        units.push_back(Engine::LaneUnit::band(band));
    }
    const Lane lane = Engine::layLane(units, 7, {}, Engine::noRowLimit, 500, 6, 60);
    // c shares day 2 with a and days 3 and 4 with b, so it opens row 1. Within the seven days d
    // covers day 0, which a holds on row 0, and e covers days 5 and 6, which b holds; both fit
    // beside c.
    EXPECT_EQ(lane.bands, (std::vector<AgendaBand>{withRow(a, 0), withRow(b, 0), withRow(c, 1),
                                                   withRow(d, 1), withRow(e, 1)}));
    EXPECT_EQ(lane.rows, 2);

    // Once a bar is hidden, later ones that would fit are hidden too.
    const Lane limited = Engine::layLane(units, 7, {}, 1, 500, 6, 60);
    EXPECT_EQ(limited.bands, (std::vector<AgendaBand>{withRow(a, 0), withRow(b, 0)}));
    EXPECT_EQ(limited.hidden, (std::vector<AgendaBand>{c, d, e}));
    EXPECT_EQ(limited.rows, 2);
}

TEST(LayLane, TheLastChipLineCarriesTheMoreBands) {
    const auto chips = lateChips(9);
    // A chip unit gets at most two lines in a lane, even without a row limit. Four chips on the
    // second line would need 498 + 6 + 60, more than 500, so it keeps three and the last two go to
    // more.
    const Lane lane = Engine::layLane({Engine::LaneUnit::chips(LaneChipRow::Kind::open, chips)}, 7,
                                      widthsOf(chips, 120), Engine::noRowLimit, 500, 6, 60);
    ASSERT_EQ(lane.chipRows.size(), 2u);
    EXPECT_TRUE(lane.chipRows[0].more.empty());
    EXPECT_EQ(lane.chipRows[1].chips.size(), 3u);
    EXPECT_EQ(lane.chipRows[1].more, (std::vector<AgendaBand>{chips[7], chips[8]}));
    EXPECT_TRUE(lane.hidden.empty());
}

TEST(Lane, FitsOrIsLaidAgainWithinTheSpecRows) {
    const std::vector<AgendaBand> bands{bar("a", 0, 6), bar("b", 0, 6), bar("c", 0, 6)};
    LaneSpec spec{7, 5, 500, 6, 60, {}};
    const Lane roomy = Engine::lane(bands, spec);
    EXPECT_EQ(roomy.rows, 3);
    EXPECT_TRUE(roomy.hidden.empty());

    // Three rows do not fit in two, so one row is given up to the hidden bands: one bar shows and
    // two are hidden. With 0 rows every bar is hidden, yet the result still takes one row.
    spec.rows = 2;
    const Lane tight = Engine::lane(bands, spec);
    EXPECT_EQ(tight.bands, (std::vector<AgendaBand>{bands[0]}));
    EXPECT_EQ(tight.hidden, (std::vector<AgendaBand>{bands[1], bands[2]}));
    EXPECT_EQ(tight.rows, 2);

    spec.rows = 0;
    const Lane none = Engine::lane(bands, spec);
    EXPECT_TRUE(none.bands.empty());
    EXPECT_EQ(none.hidden, bands);
    EXPECT_EQ(none.rows, 1);

    EXPECT_EQ(Engine::lane({}, spec), (Lane{{}, {}, {}, 0}));
}

// The rows worked out once for every limit are the rows of the lane laid within it.
TEST(LaneRows, AreTheRowsOfTheLaneLaidWithinEachLimit) {
    // b, c and d cover separate days of the week, with the chips between b and the other two, so
    // bars come both before and after a chip unit.
    std::vector<AgendaBand> crowded{bar("a", 0, 6), bar("b", 2, 3)};
    const std::vector<AgendaBand> late = lateChips(9);
    crowded.insert(crowded.end(), late.begin(), late.end());
    crowded.push_back(bar("c", 4, 6));
    crowded.push_back(bar("d", 0, 1));
    const struct {
        const char* why;
        std::vector<AgendaBand> bands;
    } cases[] = {{"no band", {}},
                 {"bars alone", {bar("a", 0, 6), bar("b", 0, 6), bar("c", 0, 6)}},
                 {"bars around two lines of late chips", crowded}};
    for (const auto& each : cases) {
        LaneSpec spec{7, 0, 500, 6, 60, widthsOf(each.bands, 120)};
        // Built once per case, with the limit passed to within. Engine::lane reads its limit from
        // spec.rows instead, which is why the loop sets that too.
        const Engine::LaneRows rows(each.bands, spec);
        for (std::int64_t limit = 0; limit <= 8; ++limit) {
            spec.rows = limit;
            EXPECT_EQ(rows.within(limit), Engine::lane(each.bands, spec).rows)
                << each.why << ", within " << limit;
        }
    }
}

TEST(Lane, FoldedLineLeavesOutProjections) {
    AgendaBand projected = bar("p", 0, 1);
    projected.projectedDue = CalendarDate::fromComponents(2024, 5, 2);
    const AgendaBand a = bar("a", 0, 1), late = lateMarker("l", 3);
    const LaneSpec spec{7, 3, 500, 6, 60, {{"a", 100}, {"l", 100}}};
    // The late chip starts at 100 + 6 = 106, as if the projection were not there. chipFlow below
    // keeps the projection at its unmeasured 200, and the three chips end at 412, still on one
    // line.
    const ChipFlow line = Engine::chipLine({a, projected, late}, spec);
    ASSERT_EQ(line.lines.size(), 1u);
    EXPECT_EQ(line.lines[0], (std::vector<LaneChip>{{a, 0, 100}, {late, 106, 100}}));
    EXPECT_EQ(Engine::chipFlow({a, projected, late}, spec, 0).lines[0].size(), 3u);
}

// Only the chips a lane reads need measuring: a spec with those widths alone lays the
// same lane and the same folded line as one with every band measured.
TEST(LanedChips, MeasuringOnlyThemLaysTheSameLane) {
    std::vector<AgendaBand> bands;
    for (int index = 0; index < 300; ++index) {
        const std::string id = std::to_string(index);
        switch (index % 3) {
        case 0:
            bands.push_back(lateMarker("late" + id, index % 7));
            break;
        case 1:
            bands.push_back(openBand("open" + id, 7));
            break;
        default:
            bands.push_back(bar("bar" + id, index % 7, index % 7 + 1));
        }
    }
    struct Case {
        double lineWidth;
        double leastChip;
        double widest;
    };
    for (const Case& c : {Case{500, 30, 240}, Case{800, 24, 60}, Case{90, 40, 45}, Case{20, 30, 30},
                          Case{1200, 30, 30}}) {
        LaneSpec every{7, 40, c.lineWidth, 6, 60, {}};
        for (std::size_t index = 0; index < bands.size(); ++index) {
            // 37 and 101 share no factor, so the spread takes varied but repeatable values from 0
            // to 1. At index 1 it is 0.37, which in the first case gives 30 + 77.7, rounded up to
            // 108. No width may fall below leastChip, since that is the least width promised to
            // the two reading calls.
            const double spread = static_cast<double>((index * 37) % 101) / 100;
            every.chipWidths[bands[index].key()] =
                std::ceil(c.leastChip + spread * (c.widest - c.leastChip));
        }
        for (const bool folded : {false, true}) {
            const std::vector<AgendaBand> read =
                folded ? Engine::lineChips(bands, every, c.leastChip)
                       : Engine::lanedChips(bands, every, c.leastChip);
            // Guards the saving itself: a call that returned all 200 chips or all 300 bands would
            // still pass the comparisons below.
            EXPECT_LT(read.size(), 150u) << c.lineWidth;
            LaneSpec measured = every;
            // A chip left out of the reading loses its width here, so a layout that does depend on
            // it can come out different.
            measured.chipWidths.clear();
            for (const AgendaBand& band : read) {
                measured.chipWidths[band.key()] = every.chipWidths.at(band.key());
            }
            if (folded) {
                EXPECT_EQ(Engine::chipLine(bands, measured), Engine::chipLine(bands, every))
                    << c.lineWidth;
            } else {
                EXPECT_EQ(Engine::lane(bands, measured), Engine::lane(bands, every)) << c.lineWidth;
            }
        }
    }
    // Without a positive least width every chip is read, and bars never are.
    const LaneSpec spec{7, 40, 500, 6, 60, {}};
    // The list holds 100 late, 100 open and 100 bar bands. The folded line shows bars as chips
    // too, hence 300 on the next line.
    EXPECT_EQ(Engine::lanedChips(bands, spec, 0).size(), 200u);
    EXPECT_EQ(Engine::lineChips(bands, spec, -1).size(), 300u);
}

TEST(FloatingLaneRows, ShareOfTheGridHeightAtLeastTwo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double height, share, rowHeight;
        std::int64_t expected;
    };
    // 600 * 0.2 / 24 = 5 rows, while a height of 100 gives 0.83, raised to the least of 2. The row
    // height 1e-320 is above zero, but dividing by it overflows to infinity, so testing the row
    // height for zero is not enough; the quotient must be finite before it becomes an integer.
    const Case cases[] = {
        {600, 0.2, 24, 5},  {100, 0.2, 24, 2},   {600, 0.2, 0, 2},       {600, 0.2, -24, 2},
        {600, 0.2, nan, 2}, {nan, 0.2, 24, 2},   {infinity, 0.2, 24, 2}, {600, 0.2, 1e-320, 2},
        {-600, 0.2, 24, 2}, {6000, 0.2, 24, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::floatingLaneRows(c.height, c.share, c.rowHeight), c.expected)
            << c.height << " " << c.share << " " << c.rowHeight;
    }
}

TEST(LaneSpecJSON, RoundTripsAndRequiresEveryKey) {
    const LaneSpec spec{7, 4, 480.5, 6, 60, {{"a", 80}, {"b-2024-05-02", 120.25}}};
    const JSONValue json = JSONValue::encoding(spec);
    EXPECT_EQ(json.canonicalText(),
              R"({"chipWidths":{"a":80,"b-2024-05-02":120.25},"dayCount":7,"gap":6,)"
              R"("moreWidth":60,"rows":4,"width":480.5})");
    EXPECT_EQ(json.decoded<LaneSpec>(), spec);
    for (const char* key : {"dayCount", "rows", "width", "gap", "moreWidth", "chipWidths"}) {
        JSONValue missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.decoded<LaneSpec>(), JSONDecodingError) << key;
    }
    // A chip width must be a number: the text 80 is rejected, not converted.
    JSONValue badWidth = json;
    badWidth.find("chipWidths")->set("a", JSONValue("80"));
    EXPECT_THROW(badWidth.decoded<LaneSpec>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
