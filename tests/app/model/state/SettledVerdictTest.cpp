#include "app/model/state/SettledVerdict.hpp"

#include "core/journal/SettledState.hpp"
#include "core/merge/Merge.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

// The verdict a walk tells of a state is the whole state's, kept for the walked
// revision only, settled or not; a later walk, kept verdict or forgetting replaces it.
TEST(SettledVerdict, AWalkTellsTheWholeStatesVerdictForItsRevision) {
    RandomStates random(20261213);
    StateReaders readers;
    SettledVerdict verdict(readers);
    GlobalState state;
    int settled = 0;
    for (int round = 0; round < 400; ++round) {
        readers.await();
        state = round % 2 ? Merge::merge({random.state()}) : random.state();
        verdict.walk(state, round);
        const bool expected = isSettled(state);
        settled += expected ? 1 : 0;
        ASSERT_EQ(verdict.of(round), std::optional<bool>(expected)) << "round " << round;
        EXPECT_EQ(verdict.of(round + 1), std::nullopt);
    }
    EXPECT_GT(settled, 40);
    EXPECT_LT(settled, 360);

    verdict.keep(500, false);
    EXPECT_EQ(verdict.of(399), std::nullopt);
    EXPECT_EQ(verdict.of(500), std::optional<bool>(false));
    verdict.forget();
    EXPECT_EQ(verdict.of(500), std::nullopt);
}

// A walk still under way when another starts or the verdict is dropped is awaited:
// the second walk's verdict stands, and destruction never leaves a walk reading.
TEST(SettledVerdict, AWalkReplacedBeforeItIsAskedForLeavesTheLaterVerdict) {
    GlobalState settled;
    GlobalState unsettled;
    unsettled.occurrences.emplace("o1",
                                  openOccurrence("o1", "t1", "2025-01-01T10:00:00.001Z", "mac-a"));
    unsettled.occurrences.emplace("o2",
                                  openOccurrence("o2", "t1", "2025-01-01T10:00:00.002Z", "mac-a"));
    ASSERT_FALSE(isSettled(unsettled));
    StateReaders readers;
    SettledVerdict verdict(readers);
    verdict.walk(settled, 1);
    verdict.walk(unsettled, 2);
    EXPECT_EQ(verdict.of(1), std::nullopt);
    EXPECT_EQ(verdict.of(2), std::optional<bool>(false));
    SettledVerdict abandoned(readers);
    abandoned.walk(unsettled, 3);
}

} // namespace
} // namespace norvalle
