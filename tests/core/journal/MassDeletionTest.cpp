/*
 * Tombstones that a device's state would bring to an account are told apart, counted against
 * thresholds and undone. Hand-built pairs of state and account show which tombstones are held,
 * which of those also count as deletions, and that putting lines back restores the account. Over
 * random states, the held keys are compared with those read off a real merge of both sides. The
 * MassDeletion calls take the device's state before the account, and swapping the two would ask
 * the opposite question.
 */
#include "core/journal/MassDeletion.hpp"

#include "core/merge/Merge.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace fixtures;

// Tombstones are filed under this full line key, such as contacts/c0, while the contacts map uses
// the bare identifier c0.
std::string contactKey(int n) {
    return "contacts/c" + std::to_string(n);
}

// An account of `live` contacts and the state of a device that deleted the first `deleted`.
std::pair<GlobalState, GlobalState> deleting(int live, int deleted) {
    GlobalState account;
    for (int n = 0; n < live; ++n) {
        putContact(account, "c" + std::to_string(n));
    }
    // Copied before anything is deleted, so the remaining contacts are identical on both sides.
    GlobalState state = account;
    for (int n = 0; n < deleted; ++n) {
        state.contacts.erase("c" + std::to_string(n));
        // The `later` stamp lets the tombstone win a merge against the contact the account still
        // has.
        putTombstone(state, contactKey(n), later);
    }
    return {state, account};
}

TEST(MassDeletion, CountsAgainstBothThresholds) {
    struct Case {
        int live, deleted;
        bool mass;
    };
    // Both limits must be met, 10 lines and half of the lines: 12 of 30 is only 0.4, 15 of 30 is
    // exactly 0.5 and counts, and 9 of 12 is 0.75 but fewer than 10.
    for (const Case c : {Case{30, 12, false}, Case{30, 15, true}, Case{12, 9, false}}) {
        const auto [state, account] = deleting(c.live, c.deleted);
        const auto found = MassDeletion::check(state, account, 10, 0.5);
        EXPECT_EQ(found.has_value(), c.mass) << c.deleted << " of " << c.live;
        if (found) {
            EXPECT_EQ(found->lines.size(), static_cast<std::size_t>(c.deleted));
            // The account has no tombstones here, so each held line is also a counted one.
            EXPECT_EQ(found->held, found->lines);
        }
    }
}

TEST(MassDeletion, HoldsOnlyDeletionsNewToTheAccount) {
    auto [state, account] = deleting(30, 15);
    // Already in the account, identical: neither held nor counted.
    putTombstone(account, contactKey(0), later);
    account.contacts.erase("c0");
    // Older than the account's newer record: loses the merge, not held.
    putContact(account, "c1", "Anne", "2025-03-14T09:26:53.999Z");
    // The account holds another tombstone: held, but not counted.
    putTombstone(account, contactKey(2), at, "mac-0000cccc");
    account.contacts.erase("c2");

    const auto held = MassDeletion::heldKeys(state, account);
    EXPECT_FALSE(held.contains(contactKey(0)));
    EXPECT_FALSE(held.contains(contactKey(1)));
    EXPECT_TRUE(held.contains(contactKey(2)));
    // Of 15 deletions, c0 is already known and c1 loses the merge, which leaves 13; c2 is held but
    // not counted, which leaves 12 below.
    EXPECT_EQ(held.size(), 13u);
    const auto deleted = MassDeletion::deletedKeys(state, account);
    EXPECT_FALSE(deleted.contains(contactKey(2)));
    EXPECT_EQ(deleted.size(), 12u);
}

// The held keys as the merge of the account and the state shows them: the state's
// tombstones that come out of it unchanged and that the account lacks or holds otherwise.
std::set<std::string> heldByMerging(const GlobalState& state, const GlobalState& account) {
    const GlobalState merged = Merge::merge({account, state});
    std::set<std::string> held;
    for (const auto& [key, tombstone] : state.tombstones) {
        const auto after = merged.tombstones.find(key);
        const auto known = account.tombstones.find(key);
        // Finding the key in the merge is not enough: the account's tombstone may have won under
        // it, so the contents must match as well.
        if (after != merged.tombstones.end() && after->second == tombstone &&
            (known == account.tombstones.end() || !(known->second == tombstone)))
            held.insert(key);
    }
    return held;
}

TEST(MassDeletion, HeldKeysAgreeWithTheMergeOfBothStates) {
    mergeFixtures::RandomStates random(31);
    for (int round = 0; round < 1500; ++round) {
        // The account is always a merged state, while the device's state is raw in even rounds and
        // merged in odd ones, so both forms are covered.
        const GlobalState account = Merge::merge({random.state()});
        const GlobalState state = round % 2 == 0 ? random.state() : Merge::merge({random.state()});
        ASSERT_EQ(MassDeletion::heldKeys(state, account), heldByMerging(state, account))
            << "round " << round;
    }
}

TEST(MassDeletion, CountsLinesThatNeverReachedTheAccount) {
    GlobalState account;
    GlobalState state;
    for (int n = 0; n < 10; ++n) {
        putTombstone(state, contactKey(n)); // created and deleted here only
    }
    // With an empty account there is nothing live to take a share of, yet the ten tombstones
    // count, and ten exactly meets the lower limit.
    const auto found = MassDeletion::check(state, account, 10, 0.5);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->lines.size(), 10u);
}

TEST(MassDeletion, SummarisesCountedLines) {
    MassDeletion deletion;
    for (int n = 0; n < 5; ++n) {
        deletion.lines.insert("trackers/t" + std::to_string(n));
    }
    for (int n = 0; n < 50; ++n) {
        deletion.lines.insert("occurrences/o" + std::to_string(n));
    }
    // The first number counts trackers and the last categories; the fifty occurrences add nothing
    // to the summary.
    EXPECT_EQ(MassDeletion::summary(deletion), (MassDeletion::Summary{5, 0, 0, 0}));

    MassDeletion categories;
    for (int n = 0; n < 7; ++n) {
        categories.lines.insert("categories/k" + std::to_string(n));
    }
    // The summary is taken from `lines`, so this held contact does not show in it.
    categories.held = {"contacts/c1"};
    EXPECT_EQ(MassDeletion::summary(categories), (MassDeletion::Summary{0, 0, 0, 7}));
    // A key without a slash counts as a collection of its own.
    EXPECT_EQ(MassDeletion::countsByCollection({"a/1", "a/2", "b"}),
              (std::map<std::string, std::int64_t>{{"a", 2}, {"b", 1}}));
}

TEST(MassDeletion, PutsHeldLinesBack) {
    auto [state, account] = deleting(3, 2);
    putTombstone(state, contactKey(9)); // never in the account
    const GlobalState restored =
        MassDeletion::putBack({contactKey(0), contactKey(1), contactKey(9)}, state, account);
    // c0 and c1 return from the account and lose their tombstones; c9 has no record to return to,
    // so only its tombstone goes.
    EXPECT_EQ(restored, account);
}

} // namespace
} // namespace norvalle
