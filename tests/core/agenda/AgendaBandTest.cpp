/*
 * Checks an agenda band by itself, without the engine: its key, whether it is a projection, and
 * its JSON form in both directions. The bands come from the shared builders and are then changed
 * field by field.
 */
#include "core/agenda/AgendaBand.hpp"

#include "BandFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace norvalle::testing;

TEST(AgendaBand, KeyAndProjection) {
    AgendaBand band = bar("t1", 0, 2);
    EXPECT_EQ(band.key(), "t1");
    EXPECT_FALSE(band.isProjection());
    // Setting the projected due date is enough to change both answers: the date joins the key, and
    // the band becomes a projection.
    band.projectedDue = CalendarDate::fromComponents(2024, 11, 5);
    EXPECT_EQ(band.key(), "t1-2024-11-05");
    EXPECT_TRUE(band.isProjection());
}

TEST(AgendaBand, JSONInFieldOrderWithOptionalDates) {
    AgendaBand band = lateMarker("t1", 3);
    band.isSoon = true;
    band.row = 2;
    const JSONValue json = JSONValue::encoding(band);
    // Keys come out in alphabetical order, and the unset projectedDue is left out rather than
    // written as null.
    EXPECT_EQ(json.canonicalText(),
              R"({"continuesAfter":false,"continuesBefore":false,"first":3,"isBookmarked":false,)"
              R"("isSoon":true,"last":3,"lateSince":"2024-03-01","row":2,"style":"late",)"
              R"("trackerId":"t1"})");
    EXPECT_EQ(json.decoded<AgendaBand>(), band);

    AgendaBand projected = bar("t2", 0, 6);
    projected.style = AgendaBand::Style::call;
    projected.projectedDue = CalendarDate::fromComponents(2025, 1, 31);
    EXPECT_EQ(JSONValue::encoding(projected).decoded<AgendaBand>(), projected);
    EXPECT_EQ(JSONValue::encoding(projected).find("lateSince"), nullptr);

    // The two dates are not in this list because a band may lack them.
    for (const char* key : {"trackerId", "style", "first", "last", "continuesBefore",
                            "continuesAfter", "isSoon", "isBookmarked", "row"}) {
        JSONValue missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.decoded<AgendaBand>(), JSONDecodingError) << key;
    }
    // Style names are case-sensitive: "late" decodes, "Late" is refused.
    JSONValue badStyle = json;
    badStyle.set("style", JSONValue("Late"));
    EXPECT_THROW(badStyle.decoded<AgendaBand>(), JSONDecodingError);
    JSONValue nullDate = json;
    nullDate.set("lateSince", JSONValue());
    EXPECT_FALSE(nullDate.decoded<AgendaBand>().lateSince);
}

} // namespace
} // namespace norvalle
