/*
 * Tests how a pass reads a journal, using one held in memory. A test adds batches, sets the epoch,
 * head, trim mark, voids or snapshot, then reads with a given state and memory and checks the
 * report. The memory carries epoch, cursor, base, skipped numbers and the account copy, so most
 * cases are a choice of those. The journal's listedAfter notes the number each listing started
 * after, so a second entry shows a restart. Some tests read again with a Mistake switched on, to
 * show that the checks tell the two behaviours apart.
 */
#include "tests/core/journal/JournalFixture.hpp"

namespace norvalle {
namespace {

using namespace fixtures;
using Mistake = JournalPass::Mistake;

using JournalReading = JournalFixture;

// The journal is listed twice from 0, since the epoch 7 has to be adopted first. This is not
// reported as a rebuild, and the two batches count as read once.
TEST_F(JournalReading, FirstPassAdoptsTheEpochWithoutRebuilding) {
    journal.epoch = 7;
    journal.add(contactBatch("a"));
    journal.add(contactBatch("b"));
    const JournalReport report = reading({}, JournalMemory::initial());
    EXPECT_FALSE(report.rebuilt);
    EXPECT_EQ(journal.listedAfter, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(report.read, 2);
    EXPECT_EQ(report.memory.epoch, 7);
    EXPECT_EQ(report.memory.cursor, 2);
    EXPECT_EQ(report.state, withContacts({"a", "b"}));
    EXPECT_EQ(report.memory.account, withContacts({"a", "b"}));
}

// The listing after 40 answers with epoch 2 while the memory holds 1, so the pass lists again from
// 0. The old account copy goes into the state, and the new copy is built from the journal alone.
// With the head at 50 the added batch is number 51, where the cursor ends.
TEST_F(JournalReading, NewEpochStartsOverKeepingWhatWasSeen) {
    journal.epoch = 2;
    journal.head = 50;
    journal.add(contactBatch("new"));
    const JournalReport report = reading({}, memoryAt(1, 40, withContacts({"seen"})));
    EXPECT_TRUE(report.rebuilt);
    EXPECT_EQ(journal.listedAfter, (std::vector<std::int64_t>{40, 0}));
    EXPECT_EQ(report.state, withContacts({"seen", "new"}));
    EXPECT_EQ(report.memory.account, withContacts({"new"}));
    EXPECT_EQ(report.memory.epoch, 2);
    EXPECT_EQ(report.memory.cursor, 51);

    // With the mistake the new epoch is taken as it comes and nothing is read again.
    const JournalReport ignored =
        reading({}, memoryAt(1, 40, withContacts({"seen"})), {Mistake::epochIgnored});
    EXPECT_FALSE(ignored.rebuilt);
    EXPECT_EQ(ignored.memory.account, withContacts({"seen", "new"}));
}

TEST_F(JournalReading, EndsWhenTheEpochNeverSettles) {
    journal.add(contactBatch("a"));
    // Raising the epoch before each listing makes it differ from the one last adopted. The first
    // listing and maxRestarts more are made before the pass gives up.
    journal.before = [&](const std::string& operation) {
        if (operation == "list") {
            ++journal.epoch;
        }
    };
    EXPECT_EQ(failureCode([&] { reading({}, memoryAt(1, 0)); }), JournalPass::unstableCode);
    EXPECT_EQ(journal.listedAfter.size(), static_cast<std::size_t>(JournalPass::maxRestarts + 1));
}

TEST_F(JournalReading, VoidBatches) {
    struct Case {
        const char* name;
        std::int64_t base, cursor;
        std::set<std::int64_t> skipped;
        bool startsOver;
    };
    // Batches a to d get numbers 1 to 4, and number 2, contact b, is void. Only the last case has
    // it applied: cursor 3 is past it, base 0 does not cover it and skipped does not list it.
    const Case cases[] = {
        {"void after the cursor", 0, 1, {}, false},
        {"void at the base", 2, 2, {}, false},
        {"void already skipped", 0, 3, {2}, false},
        {"void applied", 0, 3, {}, true},
    };
    for (const Case& c : cases) {
        journal = testing::MemoryJournal();
        for (const char* id : {"a", "b", "c", "d"}) {
            journal.add(contactBatch(id));
        }
        journal.voided = {2};
        const JournalReport report =
            reading({}, memoryAt(1, c.cursor, withContacts({"seen"}), c.base, c.skipped));
        EXPECT_EQ(report.rebuilt, c.startsOver) << c.name;
        EXPECT_EQ(report.memory.cursor, 4) << c.name;
        // Number 2 is remembered as skipped unless the base covers it, as base 2 does.
        EXPECT_EQ(report.memory.skipped.contains(2), c.base < 2) << c.name;
        EXPECT_FALSE(report.state.contacts.contains("b")) << c.name;
        // Only a start-over merges the old account copy into the state.
        EXPECT_EQ(report.state.contacts.contains("seen"), c.startsOver) << c.name;
        if (c.startsOver) {
            EXPECT_EQ(journal.listedAfter, (std::vector<std::int64_t>{3, 0})) << c.name;
            EXPECT_EQ(report.memory.account, withContacts({"a", "c", "d"})) << c.name;
        }
    }
    // A void after the cursor is passed over without counting as read.
    EXPECT_EQ(reading({}, memoryAt(1, 1)).read, 2);
}

// The snapshot at 2 holds a without the voided b. The listing after 3 shows that 2 was applied, so
// the pass loads the snapshot and lists after 2, which leaves only c to read.
TEST_F(JournalReading, AppliedVoidLoadsTheSnapshotFirst) {
    journal.add(contactBatch("a"));
    journal.add(contactBatch("b"));
    journal.add(contactBatch("c"));
    journal.storeSnapshot(2, testing::document(withContacts({"a"})));
    journal.voided = {2};
    const JournalReport report = reading({}, memoryAt(1, 3, withContacts({"a", "b", "c"})));
    EXPECT_TRUE(report.rebuilt);
    EXPECT_TRUE(report.loadedSnapshot);
    EXPECT_EQ(journal.listedAfter, (std::vector<std::int64_t>{3, 2}));
    EXPECT_EQ(report.memory.account, withContacts({"a", "c"}));
    EXPECT_EQ(report.memory.base, 2);

    // With the mistake the void batch stays applied.
    const JournalReport kept =
        reading({}, memoryAt(1, 3, withContacts({"a", "b", "c"})), {Mistake::noRebuild});
    EXPECT_FALSE(kept.rebuilt);
    EXPECT_TRUE(kept.memory.account.contacts.contains("b"));
}

TEST_F(JournalReading, TrimmedBatchesNeedASnapshotPastTheCursor) {
    journal.head = 25;
    journal.add(contactBatch("after"));
    journal.trimmedThrough = 20;
    journal.storeSnapshot(25, testing::document(withContacts({"old"})));
    // Trimming reaches 20, past cursor 10, so the pass needs the snapshot at 25 and then reads
    // batch 26. Skipped number 8 is dropped because the new base covers it, and 30 stays.
    JournalReport report = reading({}, memoryAt(1, 10, {}, 0, {8, 30}));
    EXPECT_TRUE(report.loadedSnapshot);
    EXPECT_EQ(report.memory.base, 25);
    EXPECT_EQ(report.memory.cursor, 26);
    EXPECT_EQ(report.memory.skipped, (std::set<std::int64_t>{30}));
    EXPECT_EQ(report.memory.account, withContacts({"old", "after"}));

    // A snapshot at 15 is past the cursor but short of the trim mark, so 16 to 20 would still be
    // missing.
    journal.storeSnapshot(15, testing::document(withContacts({"old"})));
    EXPECT_EQ(failureCode([&] { reading({}, memoryAt(1, 10)); }), JournalPass::snapshotMissingCode);
    journal.snapshot.reset();
    EXPECT_EQ(failureCode([&] { reading({}, memoryAt(1, 10)); }), JournalPass::snapshotMissingCode);
}

TEST_F(JournalReading, UnreadableBatchNeedsACoveringSnapshot) {
    struct Case {
        std::int64_t snapshotSeq;
        std::string outcome;
    };
    // The batches are 11, 12 and 13, and 12 does not read. A snapshot at 9 cannot replace it. One
    // at 12 does and leaves c to be read, while one at 13 covers c too, so c is absent from the
    // account copy.
    for (const Case& c :
         {Case{9, JournalPass::unreadableCode}, Case{12, "no failure"}, Case{13, "no failure"}}) {
        journal = testing::MemoryJournal();
        journal.head = 10;
        journal.add(contactBatch("a"));
        journal.add("not a document");
        journal.add(contactBatch("c"));
        journal.storeSnapshot(c.snapshotSeq, testing::document(withContacts({"snap"})));
        // The report is held here so that it can be inspected after a failure: a was merged, and
        // the cursor stays at 11, before the unreadable batch.
        JournalReport report = JournalReport::starting({}, memoryAt(1, 10));
        EXPECT_EQ(failureCode([&] { pass().readJournal(report); }), c.outcome) << c.snapshotSeq;
        EXPECT_TRUE(report.state.contacts.contains("a")) << c.snapshotSeq;
        if (c.outcome == "no failure") {
            EXPECT_TRUE(report.loadedSnapshot);
            EXPECT_EQ(report.memory.cursor, 13);
            EXPECT_EQ(report.memory.account.contacts.contains("c"), c.snapshotSeq == 12);
        } else {
            EXPECT_EQ(report.memory.cursor, 11);
        }
    }
}

TEST_F(JournalReading, UnusableSnapshots) {
    journal.trimmedThrough = 5;
    journal.storeSnapshot(5, "garbage");
    EXPECT_EQ(failureCode([&] { reading({}, memoryAt(1, 0)); }), JournalPass::unreadableCode);

    // A snapshot in a newer format is not a failure: the pass asks for an update and leaves the
    // cursor at 0.
    journal.storeSnapshot(5, testing::document(withContacts({"x"}), 2));
    const JournalReport report = reading({}, memoryAt(1, 0));
    EXPECT_TRUE(report.needsUpdate);
    EXPECT_FALSE(report.loadedSnapshot);
    EXPECT_EQ(report.memory.cursor, 0);
}

TEST_F(JournalReading, NewerBatchStopsReading) {
    journal.head = 10;
    journal.add(contactBatch("a"));
    journal.add(contactBatch("b", 2));
    journal.add(contactBatch("c"));
    // Reading stops before the newer batch 12, even though 13 has a known format. Moving the
    // cursor past 12 would lose b, as the run with the mistake shows.
    const JournalReport report = reading({}, memoryAt(1, 10));
    EXPECT_TRUE(report.needsUpdate);
    EXPECT_EQ(report.memory.cursor, 11);
    EXPECT_EQ(report.read, 1);

    const JournalReport skipped = reading({}, memoryAt(1, 10), {Mistake::newerFormatSkipped});
    EXPECT_FALSE(skipped.needsUpdate);
    EXPECT_EQ(skipped.memory.cursor, 13);
    EXPECT_EQ(skipped.memory.account, withContacts({"a", "c"}));
}

TEST_F(JournalReading, OwnBatchAgainChangesNothingButTheCursor) {
    const GlobalState state = withContacts({"a"});
    journal.add(testing::document(state));
    const JournalReport report = reading(state, memoryAt(1, 0, state));
    EXPECT_EQ(report.state, state);
    EXPECT_EQ(report.memory.cursor, 1);
    EXPECT_EQ(report.read, 1);
}

TEST_F(JournalReading, TombstonesMadeByTheMergeReachTheState) {
    // Two devices each opened an occurrence of one thing: the account keeps one.
    GlobalState account;
    putOccurrence(account, "t1", "o1");
    account.occurrences.at("o1").updatedBy = self;
    GlobalState batch;
    putOccurrence(batch, "t1", "o2");
    batch.occurrences.at("o2").updatedAt = later;
    journal.add(testing::document(batch));
    GlobalState state = withContacts({"mine"});
    // The state has no o1, so its tombstone has to come from merging the account copy with the
    // batch. It carries the stamp and device of o1, not those of the later o2.
    const JournalReport report = reading(state, memoryAt(1, 0, account));
    EXPECT_TRUE(report.memory.account.tombstones.contains("occurrences/o1"));
    EXPECT_TRUE(report.state.tombstones.contains("occurrences/o1"));
    EXPECT_EQ(report.state.tombstones.at("occurrences/o1"), (Tombstone{at, self}));
}

TEST_F(JournalReading, TakesTheFirstServerDate) {
    const auto date = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    journal.serverDate = date;
    EXPECT_EQ(reading({}, memoryAt(1, 0)).serverDate, date);
    JournalReport report = JournalReport::starting({}, memoryAt(1, 0));
    // A report that already has a date keeps it, although the journal offers one an hour later.
    report.serverDate = date - std::chrono::hours(1);
    pass().readJournal(report);
    EXPECT_EQ(report.serverDate, date - std::chrono::hours(1));
}

} // namespace
} // namespace norvalle
