/*
 * Runs the merge over many generated states and checks laws that must hold for any input, rather
 * than particular results. Each test seeds its own generator, draws fresh states in each round and
 * compares two ways of reaching the same result, or inspects the merged state directly. The
 * assertions stop a test at its first failure and print the round, which can be reached again by
 * running the same seed from the start.
 */
#include "RandomStates.hpp"
#include "core/merge/Merge.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace norvalle {
namespace {

using namespace mergeFixtures;

constexpr int rounds = 1500;

// Devices may receive the same states in different orders and must still end up equal. The result
// for the order as drawn is the reference for three shuffles of the same list.
TEST(MergePropertyTest, TheOrderOfTheStatesDoesNotChangeTheResult) {
    RandomStates random(20250101);
    for (int round = 0; round < rounds; ++round) {
        std::vector<GlobalState> states = random.states(1, 4);
        const std::string expected = canonical(Merge::merge(states));
        for (int shuffle = 0; shuffle < 3; ++shuffle) {
            // The shuffle draws from the generator that also makes the states, so changing the
            // number of shuffles changes the states of the following rounds.
            std::ranges::shuffle(states, random.engine());
            ASSERT_EQ(canonical(Merge::merge(states)), expected) << "round " << round;
        }
    }
}

// A list that is given up may be taken apart by the merge, which must not show in the result. The
// constant list keeps the originals intact, and a separate copy is moved from.
TEST(MergePropertyTest, MovingTheStatesInGivesWhatCopyingThemGives) {
    RandomStates random(20260312);
    for (int round = 0; round < rounds; ++round) {
        const std::vector<GlobalState> states = random.states(1, 4);
        const GlobalState copied = Merge::merge(states);
        std::vector<GlobalState> given = states;
        ASSERT_EQ(Merge::merge(std::move(given)), copied) << "round " << round;
    }
}

// A merged state is a fixed point: merging it alone, with a copy of itself in a list, or as both
// incoming and own state must change nothing. Otherwise repeated syncing would keep producing new
// states.
TEST(MergePropertyTest, MergingIsIdempotent) {
    RandomStates random(7);
    for (int round = 0; round < rounds; ++round) {
        const GlobalState merged = Merge::merge(random.states(1, 4));
        ASSERT_EQ(Merge::merge({merged}), merged) << "round " << round;
        ASSERT_EQ(Merge::merge({merged, merged}), merged) << "round " << round;
        ASSERT_EQ(Merge::merge(merged, merged), merged) << "round " << round;
    }
}

// The two forms agree only if the own state is already normalised, since the two-argument form
// leaves ids that the incoming state does not name unexamined. Merging the own state alone first
// brings it into that form; the incoming state stays raw.
TEST(MergePropertyTest, IncomingMergeOfANormalisedStateEqualsTheMergeOfBoth) {
    RandomStates random(99);
    for (int round = 0; round < rounds; ++round) {
        const GlobalState own = Merge::merge({random.state()});
        const GlobalState incoming = random.state();
        ASSERT_EQ(canonical(Merge::merge(incoming, own)), canonical(Merge::merge({own, incoming})))
            << "round " << round;
    }
}

TEST(MergePropertyTest, IncomingMergeIntoAGivenUpStateGivesWhatCopyingItGives) {
    RandomStates random(20261213);
    for (int round = 0; round < rounds; ++round) {
        // Settled and unsettled own states alike.
        const GlobalState own = round % 2 == 0 ? Merge::merge({random.state()}) : random.state();
        const GlobalState incoming = random.state();
        GlobalState given = own;
        ASSERT_EQ(Merge::merge(incoming, std::move(given)), Merge::merge(incoming, own))
            << "round " << round;
    }
}

// Every thing keeps at most one open occurrence, and each occurrence that the
// inputs held and the result lacks is tombstoned with the stamp of one of its
// copies or of one of its input tombstones.
TEST(MergePropertyTest, OneOpenOccurrencePerThingAndEveryRemovalTombstoned) {
    RandomStates random(4242);
    for (int round = 0; round < rounds; ++round) {
        const std::vector<GlobalState> states = random.states(1, 4);
        const GlobalState merged = Merge::merge(states);

        // Counts open occurrences by the thing they belong to; a second one for the same thing
        // raises its count to 2 and fails at once.
        std::map<std::string, int> openPerThing;
        for (const auto& [id, record] : merged.occurrences) {
            if (record.value.occurrence.isOpen()) {
                ASSERT_EQ(++openPerThing[record.value.trackerId], 1) << "round " << round;
            }
        }
        // A missing id may have lost to a tombstone or to another open occurrence of its thing.
        // Both ways must leave a tombstone, or an old copy could bring the record back in a later
        // merge.
        for (const GlobalState& state : states) {
            for (const auto& [id, record] : state.occurrences) {
                if (merged.occurrences.contains(id)) {
                    continue;
                }
                const auto tombstone = merged.tombstones.find("occurrences/" + id);
                ASSERT_NE(tombstone, merged.tombstones.end()) << "round " << round << " " << id;
                // The surviving stamp can come from a different state than the one being walked,
                // so all inputs are searched and one match is enough. A stamp found in none of
                // them would mean that the merge had made one up.
                bool stampFromInput = false;
                for (const GlobalState& input : states) {
                    auto copy = input.occurrences.find(id);
                    // The comparison with the end comes first, so an input that lacks the id is
                    // never dereferenced.
                    stampFromInput |= copy != input.occurrences.end() &&
                                      copy->second.updatedAt == tombstone->second.deletedAt &&
                                      copy->second.updatedBy == tombstone->second.deletedBy;
                    auto deletion = input.tombstones.find(tombstone->first);
                    stampFromInput |=
                        deletion != input.tombstones.end() && deletion->second == tombstone->second;
                }
                ASSERT_TRUE(stampFromInput) << "round " << round << " " << id;
            }
        }
    }
}

} // namespace
} // namespace norvalle
