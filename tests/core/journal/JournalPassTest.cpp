/*
 * Checks one whole sync pass: holding back mass deletions, sending changed lines in batches,
 * reading the journal, catching up and writing snapshots. Each test prepares the journal in memory
 * and the device's memory, runs a pass and looks at the report and at the calls the journal
 * recorded. The journal's before hook is called with the name of an operation, which lets a test
 * fail it or slip something in. Several tests switch on a named mistake to show which result
 * depends on the rule it breaks.
 */
#include "core/cloud/PassCancelled.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/JournalBatch.hpp"
#include "core/journal/LineKeys.hpp"
#include "tests/core/journal/JournalFixture.hpp"

namespace norvalle {
namespace {

using namespace fixtures;
using Mistake = JournalPass::Mistake;

using JournalPassTest = JournalFixture;

// A device that deleted 15 of the account's 30 contacts.
std::pair<GlobalState, GlobalState> massDeleting() {
    GlobalState account;
    for (int n = 0; n < 30; ++n) {
        putContact(account, "c" + std::to_string(n));
    }
    // The state starts as a copy of the account, so the 15 tombstones are the only difference
    // between the two.
    GlobalState state = account;
    for (int n = 0; n < 15; ++n) {
        state.contacts.erase("c" + std::to_string(n));
        putTombstone(state, "contacts/c" + std::to_string(n), later);
    }
    return {state, account};
}

TEST_F(JournalPassTest, MassDeletionGate) {
    const auto [state, account] = massDeleting();
    journal.add(testing::document(account));

    // A held pass ends before its first request: nothing is listed, and state and memory come back
    // as they went in, so the same pass can be repeated with confirmation.
    const JournalReport held = run(state, memoryAt(1, 1, account));
    ASSERT_TRUE(held.massDeletion);
    EXPECT_EQ(held.massDeletion->lines.size(), 15u);
    EXPECT_EQ(held.state, state);
    EXPECT_EQ(held.memory, memoryAt(1, 1, account));
    EXPECT_TRUE(journal.listedAfter.empty());

    struct Case {
        const char* name;
        JournalMemory memory;
        bool confirmed;
        std::set<Mistake> mistakes;
    };
    // Three ways past the gate: the user's confirmation, a memory that knows no account yet and so
    // gives nothing to compare with, and the mistake that switches the gate off. In each, only the
    // 15 tombstones are sent, as the other 15 contacts are equal on both sides.
    const Case sent[] = {
        {"confirmed", memoryAt(1, 1, account), true, {}},
        {"first pass", JournalMemory::initial(), false, {}},
        {"nothing held", memoryAt(1, 1, account), false, {Mistake::nothingHeld}},
    };
    for (const Case& c : sent) {
        // The previous case appended to the journal, so each one starts with a fresh journal.
        journal = testing::MemoryJournal();
        journal.add(testing::document(account));
        const JournalReport report = run(state, c.memory, c.mistakes, c.confirmed);
        EXPECT_FALSE(report.massDeletion) << c.name;
        EXPECT_EQ(report.sent, 15) << c.name;
        EXPECT_EQ(report.memory.account.tombstones.size(), 15u) << c.name;
    }
}

TEST_F(JournalPassTest, SendsChangedLinesAndReadsThemBack) {
    journal.add(contactBatch("theirs"));
    GlobalState state = withContacts({"theirs"});
    putContact(state, "mine", "Mine", later, self);
    const JournalReport report = run(state, memoryAt(1, 0));
    // Although the state holds two contacts, one line is sent, because the other was read from the
    // journal just before and is equal there.
    EXPECT_EQ(report.sent, 1);
    EXPECT_EQ(report.sentBatches, 1);
    EXPECT_EQ(report.read, 2);
    EXPECT_EQ(report.memory.cursor, 2);
    EXPECT_EQ(report.memory.account, report.state);
    // The first listing starts at cursor 0 and brings batch 1. The own batch becomes number 2, and
    // the second listing, after 1, reads it back. Only that reading moves the cursor to 2.
    EXPECT_EQ(journal.listedAfter, (std::vector<std::int64_t>{0, 1}));

    // A second pass finds nothing to send.
    const JournalReport again = run(report.state, report.memory);
    EXPECT_EQ(again.sent, 0);
    EXPECT_EQ(again.sentBatches, 0);
    EXPECT_EQ(journal.appended.size(), 1u);
}

TEST_F(JournalPassTest, AppendFailureEndsThePass) {
    journal.before = [](const std::string& operation) {
        if (operation == "append") {
            throw CloudError("network", 0);
        }
    };
    EXPECT_EQ(failureCode([&] { run(withContacts({"a"}), memoryAt(1, 0)); }), "network");
}

TEST_F(JournalPassTest, CatchesUpAStateBehindTheAccount) {
    const GlobalState account = withContacts({"a", "b"});
    journal.add(testing::document(account));
    // The cursor is already at the only batch, so b can come only from the remembered account. Its
    // absence from the state has no tombstone and is therefore not taken for a deletion: b is
    // restored and nothing is sent.
    const JournalReport report = run(withContacts({"a"}), memoryAt(1, 1, account));
    EXPECT_TRUE(report.caughtUp);
    EXPECT_EQ(report.state, account);
    EXPECT_EQ(report.sent, 0);

    const JournalReport behind =
        run(withContacts({"a"}), memoryAt(1, 1, account), {Mistake::behindNeverCaughtUp});
    EXPECT_FALSE(behind.caughtUp);
    EXPECT_FALSE(behind.state.contacts.contains("b"));
}

TEST_F(JournalPassTest, MistakesAboutOwnLines) {
    GlobalState state = withContacts({"theirs"});
    putContact(state, "mine", "Mine", later, self);
    // The journal is empty here, so both contacts would be new to it. With this mistake only the
    // line written by this device goes out, and the other contact stays missing from the account.
    const JournalReport own = run(state, memoryAt(1, 0), {Mistake::onlyOwnLines});
    EXPECT_EQ(own.sent, 1);
    EXPECT_FALSE(own.memory.account.contacts.contains("theirs"));

    journal = testing::MemoryJournal();
    // The own lines enter the account without being read back. That is why there is a single
    // listing and why the account equals the state while the cursor still stands at 0.
    const JournalReport unread = run(state, memoryAt(1, 0), {Mistake::ownBatchOutOfOrder});
    EXPECT_EQ(journal.listedAfter.size(), 1u);
    EXPECT_EQ(unread.memory.cursor, 0);
    EXPECT_EQ(unread.memory.account, state);
}

std::set<std::string> keysOf(const std::string& document) {
    const auto read = JournalBatch::read(document, 1);
    // A skipped document holds no Document, so std::get throws and the test fails instead of
    // comparing an empty set.
    const auto& state = std::get<JournalBatch::Document>(read).state;
    const auto keys = sortedLineKeys(state);
    return {keys.begin(), keys.end()};
}

TEST_F(JournalPassTest, CutsBatchesByHalvingTheSortedKeys) {
    GlobalState lines;
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        putContact(lines, id, std::string(id) + " with a longer, distinct name " + id, at, self);
    }
    const auto keys = sortedLineKeys(lines);
    // Measures a part as the pass would write it. The sizes have to be taken from encoded
    // documents, since compressed parts do not add up to the compressed whole.
    auto size = [&](std::size_t from, std::size_t to) {
        return static_cast<std::int64_t>(
            JournalBatch::write(restricted(lines, keys, from, to), self, now, 1).size());
    };
    const std::int64_t whole = static_cast<std::int64_t>(pass().batches(lines, now)[0].size());

    limits.maxBatchBytes = whole;
    EXPECT_EQ(pass().batches(lines, now).size(), 1u);

    // The larger half sets the limit, so both halves fit exactly while the whole does not. Five
    // keys are cut into two and three.
    limits.maxBatchBytes = std::max(size(0, 2), size(2, 5));
    // Guards the setup: were a half as large as the whole, nothing would be split and the checks
    // below would mean nothing.
    ASSERT_LT(limits.maxBatchBytes, whole);
    const auto halves = pass().batches(lines, now);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(keysOf(halves[0]), (std::set<std::string>{"contacts/a", "contacts/b"}));
    EXPECT_EQ(keysOf(halves[1]), (std::set<std::string>{"contacts/c", "contacts/d", "contacts/e"}));

    // No document fits into one byte, so halving goes on until single lines are left, and those
    // are returned although they are too large.
    limits.maxBatchBytes = 1; // every line alone, the last one split further
    EXPECT_EQ(pass().batches(lines, now).size(), 5u);
}

TEST_F(JournalPassTest, ALineTooLargeForTheServiceFailsClearly) {
    // The pass sends a single oversized line alone; a service that refuses it ends the
    // pass with its error instead of the pass retrying.
    limits.maxBatchBytes = 1;
    journal.before = [&](const std::string& operation) {
        if (operation == "append" && journal.appended.empty()) {
            throw CloudError("batch_too_large", 413);
        }
    };
    EXPECT_EQ(failureCode([&] { run(withContacts({"a"}), memoryAt(1, 0)); }), "batch_too_large");
    EXPECT_EQ(journal.head, 0);
}

TEST_F(JournalPassTest, SnapshotRule) {
    // One batch of another device read; the state adds nothing.
    auto prepared = [&](std::int64_t afterBytes, std::optional<std::size_t> listLimit = {}) {
        journal = testing::MemoryJournal();
        journal.add(contactBatch("a"));
        journal.add(contactBatch("b"));
        journal.listLimit = listLimit;
        settings.snapshotAfterBytes = afterBytes;
    };
    auto bytes = [&] {
        return static_cast<std::int64_t>(journal.batches[0].data.size() +
                                         journal.batches[1].data.size());
    };
    prepared(0);
    const std::int64_t journalBytes = bytes();

    // The threshold counts as reached when the bytes are equal to it, and one byte more in the
    // next case prevents the snapshot. The snapshot is numbered 2, the last batch it covers.
    prepared(journalBytes);
    EXPECT_TRUE(run(withContacts({"a", "b"}), memoryAt(1, 0)).wroteSnapshot);
    EXPECT_EQ(journal.snapshot->seq, 2);

    prepared(journalBytes + 1);
    EXPECT_FALSE(run(withContacts({"a", "b"}), memoryAt(1, 0)).wroteSnapshot);

    prepared(journalBytes, 1); // a partial listing: the cursor stays below the head
    EXPECT_FALSE(run(withContacts({"a", "b"}), memoryAt(1, 0)).wroteSnapshot);

    prepared(journalBytes);
    const std::string snapshot = testing::document(withContacts({"a", "b"}), 1, self);
    // One byte less than the snapshot needs, so it is not even offered to the service.
    limits.maxSnapshotBytes = static_cast<std::int64_t>(
        JournalBatch::write(withContacts({"a", "b"}), self, now, 1).size() - 1);
    EXPECT_FALSE(run(withContacts({"a", "b"}), memoryAt(1, 0)).wroteSnapshot);
    EXPECT_EQ(journal.snapshotWrites, 0);
    limits.maxSnapshotBytes = 1'000'000;

    prepared(journalBytes);
    // A refusal as stale is expected and ends the pass normally, only without a snapshot. Any
    // other failure, such as the network error below, reaches the caller.
    journal.before = [](const std::string& operation) {
        if (operation == "writeSnapshot") {
            throw CloudError(JournalPass::snapshotStaleCode, 409);
        }
    };
    EXPECT_FALSE(run(withContacts({"a", "b"}), memoryAt(1, 0)).wroteSnapshot);
    // The journal is used again without preparing it, because the refused write stored no snapshot
    // and the next pass tries once more.
    journal.before = [](const std::string& operation) {
        if (operation == "writeSnapshot") {
            throw CloudError("network", 0);
        }
    };
    EXPECT_EQ(failureCode([&] { run(withContacts({"a", "b"}), memoryAt(1, 0)); }), "network");
}

TEST_F(JournalPassTest, SnapshotAfterAShareOfTheLastOne) {
    journal.add(contactBatch("a"));
    journal.storeSnapshot(1, std::string(100, 'x'));
    journal.add(contactBatch("b"));
    // The byte threshold is still the fixture's 1'000'000, so the share alone leads to the
    // snapshot. Only batch b lies after the stored snapshot of 100 bytes, and its size divided by
    // 100 is exactly the share set here.
    settings.snapshotAfterShare =
        static_cast<double>(journal.batches[1].data.size()) / 100.0; // reached exactly
    const JournalReport report = run(withContacts({"b"}), memoryAt(1, 1, withContacts({"a"})));
    EXPECT_TRUE(report.wroteSnapshot);
}

TEST_F(JournalPassTest, NewerBatchMetWhileReadingBack) {
    // With a threshold of 0 the size of the journal cannot be what prevents the snapshot.
    settings.snapshotAfterBytes = 0;
    journal.before = [&](const std::string& operation) {
        if (operation == "append") {
            // Added just before the own batch, so it comes earlier in the journal and is met when
            // the pass reads back. Version 2 is above the version 1 that the pass reads. The own
            // batch still counts as sent, but no snapshot may be written over a batch that was not
            // understood.
            journal.add(contactBatch("future", 2));
        }
    };
    const JournalReport report = run(withContacts({"a"}), memoryAt(1, 0));
    EXPECT_TRUE(report.needsUpdate);
    EXPECT_EQ(report.sentBatches, 1);
    EXPECT_FALSE(report.wroteSnapshot);
    EXPECT_EQ(journal.snapshotWrites, 0);
}

TEST_F(JournalPassTest, StopsBetweenCallsWhenCancelled) {
    std::stop_source source;
    // The stop is requested during the first listing. That call still completes, and the pass
    // throws before it appends anything.
    journal.before = [&](const std::string&) { source.request_stop(); };
    EXPECT_THROW(pass().run(withContacts({"a"}), memoryAt(1, 0), now, false, source.get_token()),
                 PassCancelled);
    EXPECT_EQ(journal.listedAfter.size(), 1u);
    EXPECT_TRUE(journal.appended.empty());
}

} // namespace
} // namespace norvalle
