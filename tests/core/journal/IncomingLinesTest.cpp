/*
 * Checks that merging an incoming state line by line gives the same result as merging the two
 * states in full. incomingLines returns the keys to change together with their new lines, or no
 * answer when the own state does not allow the short way. Random states are compared against
 * Merge::mergeIncoming, and fixed states show when there is no answer and when the answer is
 * empty.
 */
#include "core/journal/IncomingLines.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/merge/Merge.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

constexpr int rounds = 1500;

void putStampedSetting(GlobalState& state, const std::string& key, const std::string& value,
                       const std::string& stamp) {
    state.settings.insert_or_assign(key, Stamped<std::string>(value, stamp, "mac-a"));
}

// Takes the own state by value, so the caller's copy stays unchanged for later comparisons. A key
// without a line in the change is removed by copyLine.
GlobalState applied(GlobalState own, const IncomingLines& change) {
    for (const std::string& key : change.keys)
        copyLine(own, key, change.lines);
    return own;
}

// Copying the lines into the own state gives the merge of both, wherever an answer is
// given; settled own states without legacy names always get one.
TEST(IncomingLines, CopyingTheLinesGivesTheMergeOfBoth) {
    // The fixed seed makes each run produce the same states, so a round number in a failure
    // message is enough to find the case again.
    RandomStates random(20261213);
    int answered = 0;
    int settled = 0;
    for (int round = 0; round < rounds; ++round) {
        // Even rounds first merge the own state by itself, so that a further merge has nothing of
        // its own to tidy up. Odd rounds leave it as generated, which may get no answer.
        const bool settle = round % 2 == 0;
        const GlobalState own = settle ? Merge::merge({random.state()}) : random.state();
        // Small received states as well as whole ones.
        GlobalState incoming = random.state();
        if (round % 3 == 0)
            incoming = changedLines(incoming, own);
        const std::optional<IncomingLines> change = incomingLines(own, incoming);
        // The full merge is the reference for both checks below: the applied lines must lead to
        // the same state, and the returned lines must be exactly what that state holds under the
        // returned keys.
        const GlobalState whole = Merge::mergeIncoming({own, incoming});
        if (!change)
            continue;
        ++answered;
        settled += settle ? 1 : 0;
        ASSERT_EQ(canonical(applied(own, *change)), canonical(whole)) << "round " << round;
        ASSERT_EQ(restricted(whole, change->keys), change->lines) << "round " << round;
    }
    // Rounds without an answer are skipped, so without these two counts the test could pass while
    // comparing nothing. Of the 750 settled rounds more than 150 must be answered, and at least
    // one unsettled round as well.
    EXPECT_GT(settled, rounds / 10) << "the line by line merge is taken on settled states";
    EXPECT_GT(answered, settled) << "and on some others";
}

// A change computed for the incoming keys alone would miss what a full merge alters elsewhere in
// the own state. The incoming setting s2 is unrelated to every own entry, so the missing answer
// comes from the own state alone.
TEST(IncomingLines, StatesTheMergeWouldChangeByThemselvesGetNoAnswer) {
    struct Case {
        const char* reason;
        GlobalState own;
    };
    auto withRecordAndTombstone = [] {
        GlobalState state;
        putStampedSetting(state, "s1", "Ann", "2025-01-01T10:00:00.001Z");
        state.tombstones["settings/s1"] = Tombstone{"2025-01-01T10:00:00.002Z", "mac-b"};
        return state;
    };
    auto withTwoOpenOccurrences = [] {
        GlobalState state;
        state.occurrences.emplace("o1",
                                  openOccurrence("o1", "t1", "2025-01-01T10:00:00.001Z", "mac-a"));
        state.occurrences.emplace("o2",
                                  openOccurrence("o2", "t1", "2025-01-01T10:00:00.002Z", "mac-a"));
        return state;
    };
    auto withEmptyUndecodedCollection = [] {
        GlobalState state;
        // Indexing the map is enough to create the collection with no records in it.
        state.opaque["notes"];
        return state;
    };
    const std::vector<Case> cases{
        {"a record beside its tombstone", withRecordAndTombstone()},
        {"two open occurrences of one thing", withTwoOpenOccurrences()},
        {"an empty undecoded collection", withEmptyUndecodedCollection()},
    };
    GlobalState incoming;
    putStampedSetting(incoming, "s2", "Bob", "2025-01-01T10:00:00.003Z");
    for (const Case& c : cases)
        EXPECT_FALSE(incomingLines(c.own, incoming)) << c.reason;
}

TEST(IncomingLines, AnIncomingStateThatBringsNothingChangesNoLine) {
    GlobalState own;
    putStampedSetting(own, "s1", "Ann", "2025-01-01T10:00:00.001Z");
    own.tombstones["settings/s2"] = Tombstone{"2025-01-01T10:00:00.002Z", "mac-b"};
    GlobalState older;
    putStampedSetting(older, "s1", "Bob", "2025-01-01T10:00:00.000Z");
    // The three incoming states are an equal one, an empty one and one whose only record is a
    // millisecond too old to win. Each must give an answer that is present but empty, which is
    // different from giving no answer.
    for (const GlobalState& incoming : {own, GlobalState(), older}) {
        const std::optional<IncomingLines> change = incomingLines(own, incoming);
        ASSERT_TRUE(change);
        EXPECT_TRUE(change->keys.empty());
        EXPECT_TRUE(change->lines.isEmpty());
    }
}

} // namespace
} // namespace norvalle
