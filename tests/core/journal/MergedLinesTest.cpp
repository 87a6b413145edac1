/*
 * MergedLines has to merge exactly as Merge::merge does while noting which line keys the merges
 * may have touched. Its keys() gives either a set covering each changed or removed line or
 * nothing, when lines it cannot name may have changed. Random batches test the covering, and
 * hand-built pairs test the situations in which the keys must be given up.
 */
#include "core/journal/MergedLines.hpp"

#include "core/journal/BookLine.hpp"
#include "core/merge/Merge.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

constexpr int mergedLinesRounds = 1500;

// A state as another device writes it today: its things name their person by contact.
GlobalState withoutLegacyNames(GlobalState state) {
    for (auto& [id, thing] : state.trackers)
        if (thing.value.forWhom && !thing.value.contactId)
            thing.value.contactId = "c1";
    return state;
}

// Merging a few batches in turn gives the plain incoming merge, and every line the
// merges changed or removed is among the keys noted, whenever keys are kept.
TEST(MergedLines, EveryChangedLineIsAmongTheKeysNoted) {
    RandomStates random(20261213);
    int kept = 0;
    int lost = 0;
    for (int round = 0; round < mergedLinesRounds; ++round) {
        // Every third round starts from a raw state, the others from one already merged.
        const GlobalState given = round % 3 ? Merge::merge({random.state()}) : random.state();
        GlobalState state = given;
        GlobalState plain = given;
        // One object serves all three batches, so its keys must cover the whole way from `given`
        // to the final state.
        MergedLines lines;
        for (int batch = 0; batch < 3; ++batch) {
            // Incoming legacy names make the keys get lost, so odd rounds remove them to let some
            // rounds keep their keys.
            const GlobalState incoming =
                round % 2 ? withoutLegacyNames(random.state()) : random.state();
            lines.merge(incoming, state);
            plain = Merge::merge(incoming, std::move(plain));
            ASSERT_EQ(state, plain) << "round " << round << ", batch " << batch;
        }
        if (!lines.keys()) {
            ++lost;
            continue;
        }
        ++kept;
        const BookLine::KeyChanges changes = BookLine::keyChanges(given, state);
        // Checked in one direction only: keys noted for lines that did not change are allowed.
        for (const auto& keys : {changes.changed, changes.removed})
            for (const std::string& key : keys)
                ASSERT_TRUE(lines.keys()->contains(key)) << "round " << round << ": " << key;
    }
    // Each outcome must occur in more than 150 of the 1500 rounds, or one side of the test would
    // hardly be exercised.
    EXPECT_GT(kept, mergedLinesRounds / 10);
    EXPECT_GT(lost, mergedLinesRounds / 10);
}

TEST(MergedLines, WhatAMergeMayChangeBeyondItsLinesMakesAnyLinePossible) {
    GlobalState settled;
    settled.occurrences.emplace("o1",
                                openOccurrence("o1", "t1", "2025-01-01T10:00:00.001Z", "mac-a"));
    struct Case {
        const char* reason;
        GlobalState own;
        GlobalState incoming;
    };
    GlobalState legacy;
    Tracker named;
    named.id = "t2";
    named.forWhom = "Ann";
    legacy.trackers.emplace("t2", Stamped<Tracker>(named, "2025-01-01T10:00:00.001Z", "mac-a"));
    GlobalState secondOpen;
    // One millisecond newer than o1 and for the same thing, so merging it closes o1 although only
    // o2 comes in.
    secondOpen.occurrences.emplace("o2",
                                   openOccurrence("o2", "t1", "2025-01-01T10:00:00.002Z", "mac-b"));
    GlobalState oddTombstone;
    // The leading slash makes this key differ from occurrences/o1.
    oddTombstone.tombstones["/occurrences/o1"] = Tombstone{"2025-01-01T10:00:00.002Z", "mac-b"};
    // In the first case the own state has no occurrence for o2 to close, so the legacy name alone
    // makes the keys get lost.
    const std::vector<Case> cases{
        {"legacy person names in the own state", legacy, secondOpen},
        {"legacy person names coming in", settled, legacy},
        {"a second open occurrence closing one it does not name", settled, secondOpen},
        {"a tombstone key of another form", settled, oddTombstone},
    };
    for (const Case& c : cases) {
        GlobalState state = c.own;
        MergedLines lines;
        lines.merge(c.incoming, state);
        EXPECT_EQ(state, Merge::merge(c.incoming, GlobalState(c.own))) << c.reason;
        EXPECT_FALSE(lines.keys()) << c.reason;
    }
}

} // namespace
} // namespace norvalle
