/*
 * Checks two ways of telling whether a state is settled against each other: isSettled, which reads
 * the whole state, and staysSettled, which is given the keys of the changed lines and a counter of
 * open occurrences. One test edits random settled states and demands the same verdict from both.
 * The other makes one unsettling edit at a time to a small state built by hand. In both,
 * staysSettled is asked after the edit, with a counter over the edited state.
 */
#include "core/journal/SettledState.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/merge/Merge.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

constexpr int settledStateRounds = 1500;

// The returned function refers to the state instead of copying it, so the state must outlive the
// counter, and lines changed later are counted as they then stand.
OpenOccurrenceCount openCounter(const GlobalState& state) {
    return [&state](std::string_view trackerId) {
        std::size_t open = 0;
        for (const auto& [id, record] : state.occurrences)
            open += record.value.trackerId == trackerId && record.value.occurrence.isOpen() ? 1 : 0;
        return open;
    };
}

// A settled state with a few of its lines overwritten from another state, or removed,
// is settled still exactly when the whole state says so.
TEST(SettledState, KeptThroughAnEditOfAFewLinesAsToldFromTheWholeState) {
    RandomStates random(20261214);
    int kept = 0;
    int lost = 0;
    for (int round = 0; round < settledStateRounds; ++round) {
        GlobalState state = Merge::merge({random.state()});
        // Only a state that starts out settled can show whether an edit keeps it so; the other
        // rounds are skipped and count towards neither total.
        if (!isSettled(state))
            continue;
        const GlobalState other = random.state();
        std::set<std::string> changed;
        // Keys come from both states so that the edit can add a line, overwrite one, or remove one
        // that only the edited state has.
        for (const std::set<std::string>& keys : {lineKeys(other), lineKeys(state)})
            for (const std::string& key : keys)
                if (random.engine()() % 3 == 0)
                    changed.insert(key);
        for (const std::string& key : changed)
            copyLine(state, key, other);
        const bool settled = isSettled(state);
        ASSERT_EQ(staysSettled(state, changed, openCounter(state)), settled) << "round " << round;
        (settled ? kept : lost) += 1;
    }
    // Guards against a comparison that passes because nearly all rounds end alike: of 1500 rounds,
    // more than 150 must stay settled and more than 150 must not.
    EXPECT_GT(kept, settledStateRounds / 10);
    EXPECT_GT(lost, settledStateRounds / 10);
}

TEST(SettledState, AnEditThatLeavesWhatAMergeWouldChangeUnsettlesTheState) {
    GlobalState settled;
    settled.occurrences.emplace("o1",
                                openOccurrence("o1", "t1", "2025-01-01T10:00:00.001Z", "mac-a"));
    settled.opaque["notes"]["n1"] = opaque("Hi", "2025-01-01T10:00:00.001Z", "mac-a");
    settled.settings.emplace("s1",
                             Stamped<std::string>("Ann", "2025-01-01T10:00:00.001Z", "mac-a"));
    ASSERT_TRUE(isSettled(settled));
    struct Case {
        const char* reason;
        std::string key;
        std::function<void(GlobalState&)> edit;
    };
    const std::vector<Case> cases{
        {"a second open occurrence of a thing", "occurrences/o2",
         [](GlobalState& state) {
             state.occurrences.emplace(
                 "o2", openOccurrence("o2", "t1", "2025-01-01T10:00:00.002Z", "mac-a"));
         }},
        {"a tombstone beside its record", "settings/s1",
         [](GlobalState& state) {
             state.tombstones["settings/s1"] = Tombstone{"2025-01-01T10:00:00.002Z", "mac-b"};
         }},
        {"an emptied undecoded collection", "notes/n1",
         [](GlobalState& state) { state.opaque["notes"].erase("n1"); }},
        {"a legacy person name", "trackers/t1",
         [](GlobalState& state) {
             Tracker tracker;
             tracker.id = "t1";
             tracker.forWhom = "Ann";
             state.trackers.emplace("t1",
                                    Stamped<Tracker>(tracker, "2025-01-01T10:00:00.002Z", "mac-a"));
         }},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh copy, so a verdict rests on that one edit alone.
        GlobalState edited = settled;
        c.edit(edited);
        ASSERT_FALSE(isSettled(edited)) << c.reason;
        EXPECT_FALSE(staysSettled(edited, {c.key}, openCounter(edited))) << c.reason;
    }
}

} // namespace
} // namespace norvalle
