/*
 * Separates two lookups on the engine input: anchorDate takes any key, while scheduleAnchorDate
 * uses the key held by the schedule. Either gives nullopt when its key has no date, and the second
 * also when the schedule is not an anchor schedule.
 */
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;

TEST(AnchorDate, LooksUpTheKeyAndTheScheduleAnchor) {
    const std::map<std::string, CalendarDate> anchors{{"due", day("2025-02-01")},
                                                      {"k", day("2025-03-01")}};
    struct Case {
        const char* name;
        Schedule schedule;
        std::map<std::string, CalendarDate> anchors;
        // Expected result for the fixed key k whatever the schedule says, which is why the row
        // with the schedule key other still finds a date here.
        std::optional<CalendarDate> byKeyK;
        std::optional<CalendarDate> ofSchedule;
    } cases[] = {
        {"anchor schedule with its anchor set", Schedule::anchor("k", {}, false), anchors,
         day("2025-03-01"), day("2025-03-01")},
        {"anchor schedule whose anchor is not set", Schedule::anchor("other", {}, true), anchors,
         day("2025-03-01"), std::nullopt},
        {"no anchors at all", Schedule::anchor("k", {}, false), {}, std::nullopt, std::nullopt},
        {"an interval has no schedule anchor", every("P1M"), anchors, day("2025-03-01"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        const EngineInput input = inputFor(thing(c.schedule), "2025-04-01", {}, c.anchors);
        EXPECT_EQ(input.anchorDate("k"), c.byKeyK) << c.name;
        EXPECT_EQ(input.scheduleAnchorDate(), c.ofSchedule) << c.name;
    }
    // A key that no schedule refers to can still be looked up.
    EXPECT_EQ(inputFor(thing(every("P1M")), "2025-04-01", {}, anchors).anchorDate("due"),
              day("2025-02-01"));
    EXPECT_EQ(inputFor(thing(every("P1M")), "2025-04-01", {}, anchors).anchorDate("K"),
              std::nullopt); // keys are exact
}

} // namespace
} // namespace norvalle
