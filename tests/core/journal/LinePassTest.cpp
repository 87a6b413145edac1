/*
 * Checks that LinePass, which is given just the written lines, ends as JournalPass does over the
 * whole state. Both run on journals seeded alike, and the tests compare the appended documents,
 * the memory, the account copy and the lines received for the state. LinePass gets no account copy
 * in its memory and asks an AccountReader for what it needs. Where lines are not enough it returns
 * with done unset, so other tests check what is handed over and whether a batch had been appended
 * by then.
 */
#include "core/journal/LinePass.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/journal/SettledState.hpp"
#include "core/merge/Merge.hpp"
#include "tests/core/journal/JournalFixture.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <functional>

namespace norvalle {
namespace {

using namespace fixtures;

// The account copy as a test holds it; `moved` makes every read answer that it changed.
class MemoryAccount final : public LinePass::AccountReader {
public:
    explicit MemoryAccount(const GlobalState& account) : account_(account) {}
    // No value means that the copy changed under the pass, which differs from a state without
    // lines.
    std::optional<GlobalState> lines(const std::set<std::string>& keys) override {
        if (moved)
            return std::nullopt;
        return restricted(account_, keys);
    }
    std::optional<bool> holdsOpenOccurrence(const std::set<std::string>& things,
                                            const std::set<std::string>& outside) override {
        if (moved)
            return std::nullopt;
        return LinePass::holdsOpenOccurrence(account_, things, outside);
    }
    bool moved = false;

private:
    // Held by reference, so a test that assigns account, as the random rounds do, changes what the
    // reader answers. The account has to outlive the reader.
    const GlobalState& account_;
};

// An account of twelve contacts and a thing with one open occurrence, appended by the
// other device and read by this one up to the cursor.
class LinePassTest : public JournalFixture {
protected:
    LinePassTest() {
        // Twelve leave c11 to be renamed while the mass deletion cases remove c0 to c9.
        for (int n = 0; n < 12; ++n)
            putContact(account, "c" + std::to_string(n), "Name", at, other);
        putOccurrence(account, "t1", "o1");
        seed(journal);
    }

    void seed(testing::MemoryJournal& into) const {
        // A new journal also drops the appended batches and the hook of the case before. The
        // account becomes batch 1, which is why memory() puts the cursor at 1.
        into = testing::MemoryJournal();
        into.add(testing::document(account));
    }

    JournalMemory memory() const { return memoryAt(1, 1, account); }

    LinePass::Report runLines(const GlobalState& state, const std::set<std::string>& keys,
                              bool confirmed = false) {
        JournalMemory given = memory();
        // With the copy cleared and the state cut down to the keys, the pass can learn of other
        // lines only through the reader and the journal.
        given.account = GlobalState();
        return LinePass(journal, self, settings, limits, 1)
            .run({keys, restricted(state, keys), given}, reader, now, confirmed);
    }

    // The account copy with the pass's lines stored into it.
    GlobalState accountAfter(const LinePass::Report& report) const {
        // The report holds lines and not a whole copy, so they are laid over the old account to
        // compare with the copy the whole pass keeps.
        GlobalState after = account;
        for (const std::string& key : report.keys)
            copyLine(after, key, report.accountLines);
        return after;
    }

    GlobalState account;
    MemoryAccount reader{account};
};

// Differs from what putOccurrence stores only in its outcome, which stops it from counting as
// open.
Occurrence closed(const std::string& id) {
    Occurrence occurrence;
    occurrence.id = id;
    occurrence.outcome = Outcome::done;
    return occurrence;
}

// A state written over by the device, and what the other device appended meanwhile.
struct Case {
    const char* name;
    // Has to name the lines that edit changes: LinePass is shown the state restricted to these,
    // while the whole pass sees all of it.
    std::set<std::string> keys;
    std::function<void(GlobalState&)> edit;
    std::optional<GlobalState> otherBatch;
};

// The other device, as the fixture names it.
constexpr const char* other = "mac-0000bbbb";
const std::string evenLater = "2025-03-14T09:26:53.122Z";

// Starts from an empty state, so the batch carries the written lines and not the account around
// them.
GlobalState otherWrites(const std::function<void(GlobalState&)>& write) {
    GlobalState batch;
    write(batch);
    return batch;
}

Stamped<OccurrenceRecord> closedRecord(const std::string& id, const std::string& stamp,
                                       const std::string& by) {
    return Stamped<OccurrenceRecord>(OccurrenceRecord{"t1", closed(id)}, stamp, by);
}

const Case cases[] = {
    {"edited record",
     {"contacts/c1"},
     [](GlobalState& state) { putContact(state, "c1", "Renamed", later, device); },
     std::nullopt},
    {"new record",
     {"contacts/c20"},
     [](GlobalState& state) { putContact(state, "c20", "New", later, device); },
     std::nullopt},
    {"deleted record",
     {"contacts/c2"},
     [](GlobalState& state) {
         // A tombstone alone would leave the record in the state, so a deletion takes both steps.
         state.contacts.erase("c2");
         putTombstone(state, "contacts/c2", later);
     },
     std::nullopt},
    {"key written back as it was", {"contacts/c3"}, [](GlobalState&) {}, std::nullopt},
    {"occurrence done and the next one opened",
     {"occurrences/o1", "occurrences/o2"},
     [](GlobalState& state) {
         state.occurrences.insert_or_assign("o1", closedRecord("o1", later, device));
         putOccurrence(state, "t1", "o2");
         // putOccurrence stamps with at, so the later stamp is set afterwards.
         state.occurrences.at("o2").updatedAt = later;
     },
     std::nullopt},
    {"another line renamed elsewhere",
     {"contacts/c1"},
     [](GlobalState& state) { putContact(state, "c1", "Renamed", later, device); },
     otherWrites([](GlobalState& batch) { putContact(batch, "c5", "Theirs", later, other); })},
    {"the same line renamed later elsewhere",
     {"contacts/c1"},
     [](GlobalState& state) { putContact(state, "c1", "Mine", later, device); },
     otherWrites([](GlobalState& batch) { putContact(batch, "c1", "Theirs", evenLater, other); })},
    {"a line deleted elsewhere",
     {"contacts/c1"},
     [](GlobalState& state) { putContact(state, "c1", "Mine", later, device); },
     otherWrites([](GlobalState& batch) { putTombstone(batch, "contacts/c4", later, other); })},
    {"the occurrence done elsewhere and the next one opened",
     {"contacts/c1"},
     [](GlobalState& state) { putContact(state, "c1", "Mine", later, device); },
     otherWrites([](GlobalState& batch) {
         // The batch that opens o3 also closes o1. With o1 still open, o3 would be a second open
         // occurrence of t1, which is handed over instead.
         batch.occurrences.insert_or_assign("o1", closedRecord("o1", later, other));
         putOccurrence(batch, "t1", "o3");
         batch.occurrences.at("o3").updatedAt = later;
     })},
    {"nothing written here, a line written elsewhere",
     {},
     [](GlobalState&) {},
     otherWrites([](GlobalState& batch) { putContact(batch, "c7", "Theirs", later, other); })},
};

// What the whole pass makes of the same journal and state: the same documents appended,
// the same memory and account copy, and the same lines for the state.
TEST_F(LinePassTest, DoesWhatTheWholePassDoes) {
    for (const Case& c : cases) {
        GlobalState state = account;
        c.edit(state);
        // The passes need a journal each, since both append.
        testing::MemoryJournal wholeJournal;
        seed(wholeJournal);
        seed(journal);
        if (c.otherBatch) {
            wholeJournal.add(testing::document(*c.otherBatch));
            journal.add(testing::document(*c.otherBatch));
        }
        const JournalReport whole =
            JournalPass(wholeJournal, self, settings, limits, 1).run(state, memory(), now, false);
        const LinePass::Report lines = runLines(state, c.keys);

        ASSERT_TRUE(lines.done) << c.name;
        EXPECT_EQ(journal.appended, wholeJournal.appended) << c.name;
        EXPECT_EQ(lines.sent, whole.sent) << c.name;
        EXPECT_EQ(lines.sentBatches, whole.sentBatches) << c.name;
        // LinePass returns no account copy in its memory, so the whole pass's copy is cleared for
        // this comparison and checked through accountAfter below.
        JournalMemory expected = whole.memory;
        expected.account = GlobalState();
        EXPECT_EQ(lines.memory, expected) << c.name;
        EXPECT_EQ(accountAfter(lines), whole.memory.account) << c.name;
        // The received lines are those in which the state after the whole pass differs from the
        // state given to it.
        EXPECT_EQ(lines.received, changedLines(whole.state, state)) << c.name;
        EXPECT_TRUE(lines.leavesSameLines) << c.name;
        EXPECT_TRUE(LinePass::holdSameLines(whole.state, whole.memory.account)) << c.name;
    }
}

// Random settled account copies, each with some of its lines written over by those of
// another random state, with any stamps, and at times a random batch of the other
// device: wherever the pass from the lines is done, the journal, the memory, the account
// copy and the lines for the state are the whole pass's, and it leaves the state
// holding the account copy's lines exactly when the whole pass does.
TEST_F(LinePassTest, RandomStatesEndAsTheWholePassLeavesThem) {
    mergeFixtures::RandomStates random(20261213);
    int done = 0;
    int same = 0;
    int received = 0;
    for (int round = 0; round < 600; ++round) {
        // Assigns the member, so seed, memory and the reader all use this round's account. A copy
        // that is not settled even after the merge is passed over.
        account = Merge::merge({random.state()});
        if (!isSettled(account))
            continue;
        const GlobalState source = random.state();
        std::vector<std::string> written = sortedLineKeys(source);
        // Keeps about half of the other state's lines, which then go over the account's lines
        // whatever their stamps say.
        std::erase_if(written, [&](const std::string&) { return random.engine()() % 2 == 0; });
        GlobalState state = account;
        for (const std::string& key : written)
            copyLine(state, key, source);
        const std::set<std::string> keys(written.begin(), written.end());

        testing::MemoryJournal wholeJournal;
        seed(wholeJournal);
        seed(journal);
        // Odd rounds add a batch from the other device, with the same text in both journals.
        if (round % 2 == 1) {
            const std::string batch = testing::document(random.state());
            wholeJournal.add(batch);
            journal.add(batch);
        }
        const JournalReport whole =
            JournalPass(wholeJournal, self, settings, limits, 1).run(state, memory(), now, false);
        const LinePass::Report lines = runLines(state, keys);
        // Handing over is a valid answer, so such a round is not compared. The minimum counts
        // after the loop keep the test from passing with hardly any round compared.
        if (!lines.done)
            continue;
        ++done;
        // A possible mass deletion is left to the whole pass, so a round done from the lines must
        // not be one.
        ASSERT_FALSE(whole.massDeletion) << "round " << round;
        ASSERT_EQ(journal.appended, wholeJournal.appended) << "round " << round;
        JournalMemory expected = whole.memory;
        expected.account = GlobalState();
        ASSERT_EQ(lines.memory, expected) << "round " << round;
        ASSERT_EQ(mergeFixtures::canonical(accountAfter(lines)),
                  mergeFixtures::canonical(whole.memory.account))
            << "round " << round;
        ASSERT_EQ(mergeFixtures::canonical(lines.received),
                  mergeFixtures::canonical(changedLines(whole.state, state)))
            << "round " << round;
        ASSERT_EQ(lines.leavesSameLines, LinePass::holdSameLines(whole.state, whole.memory.account))
            << "round " << round;
        same += lines.leavesSameLines ? 1 : 0;
        received += lineCount(lines.received) > 0 ? 1 : 0;
    }
    EXPECT_GT(done, 60);
    EXPECT_GT(same, 20);
    EXPECT_GT(received, 20);
}

TEST_F(LinePassTest, NothingWrittenAppendsNothing) {
    const LinePass::Report report = runLines(account, {});
    EXPECT_TRUE(report.done);
    EXPECT_FALSE(report.appended);
    EXPECT_TRUE(journal.appended.empty());
    EXPECT_EQ(report.memory.cursor, 1);
}

// Whatever the lines cannot tell is left to the whole pass, before anything is appended
// where the pass can know it beforehand.
TEST_F(LinePassTest, HandsOverWhatTheLinesCannotTell) {
    struct Case {
        const char* name;
        // Runs on a seeded journal and a state with c11 already renamed. There is something to
        // send, so an empty list of appended batches means that the pass held back.
        std::function<void(GlobalState&, std::set<std::string>&, testing::MemoryJournal&)> setUp;
        bool appended;
    };
    const Case handOvers[] = {
        {"a batch of a newer version",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.add(contactBatch("x", 2));
         },
         false},
        {"a batch that does not read",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.add("not a batch");
         },
         false},
        {"a batch with members of a later version",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             GlobalState batch;
             batch.otherMembers.emplace("later", JSONValue(true));
             journal.add(testing::document(batch));
         },
         false},
        {"a second open occurrence of a thing opened elsewhere",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             GlobalState batch;
             // The account copy has o1 open for t1, and a merge keeps one open occurrence of a
             // thing, so o1 or o9 has to go. Neither the keys nor the batch names o1. The rename
             // has been appended by the time this is handed over.
             putOccurrence(batch, "t1", "o9");
             journal.add(testing::document(batch));
         },
         true},
        {"a new epoch",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.epoch = 2;
         },
         false},
        {"a journal trimmed past the cursor",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             // The cursor is at 1, so trimming through 2 reaches past what was read.
             journal.trimmedThrough = 2;
         },
         false},
        {"an applied batch voided",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             // Batch 1 is the seeded account, which the cursor counts as applied.
             journal.voided = {1};
         },
         false},
        {"what may be a mass deletion",
         [](GlobalState& state, std::set<std::string>& keys, testing::MemoryJournal&) {
             for (int n = 0; n < 10; ++n) {
                 const std::string id = "c" + std::to_string(n);
                 state.contacts.erase(id);
                 putTombstone(state, "contacts/" + id, later);
                 keys.insert("contacts/" + id);
             }
         },
         false},
        {"a line the state lost",
         [](GlobalState& state, std::set<std::string>& keys, testing::MemoryJournal&) {
             // Erased without a tombstone, so the key names a line that the account copy has and
             // the state does not.
             state.contacts.erase("c1");
             keys.insert("contacts/c1");
         },
         false},
        {"a key of another form",
         [](GlobalState& state, std::set<std::string>& keys, testing::MemoryJournal&) {
             // A tombstone key without a slash, so its line is kept under tombstones/ and not
             // under a collection.
             putTombstone(state, "odd", later);
             keys.insert("tombstones/odd");
         },
         false},
        {"too many keys",
         [](GlobalState&, std::set<std::string>& keys, testing::MemoryJournal&) {
             // The loop includes mostKeys itself, which together with c11 gives two keys over the
             // limit.
             for (std::size_t n = 0; n <= LinePass::mostKeys; ++n)
                 keys.insert("contacts/k" + std::to_string(n));
         },
         false},
        {"a batch landing between the append and the read back",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.before = [&journal](const std::string& operation) {
                 // Waits for the first listing after the pass's own append, when the journal holds
                 // the seed and that batch. The late batch makes three, so the condition is not
                 // met again.
                 if (operation == "list" && journal.appended.size() == 1 &&
                     journal.batches.size() == 2)
                     journal.add(contactBatch("late"));
             };
         },
         true},
    };
    for (const Case& c : handOvers) {
        GlobalState state = account;
        putContact(state, "c11", "Renamed", later, device);
        std::set<std::string> keys{"contacts/c11"};
        seed(journal);
        c.setUp(state, keys, journal);
        const LinePass::Report report = runLines(state, keys);
        EXPECT_FALSE(report.done) << c.name;
        EXPECT_EQ(report.appended, c.appended) << c.name;
        EXPECT_EQ(journal.appended.size(), c.appended ? 1u : 0u) << c.name;
    }
}

TEST_F(LinePassTest, AnAccountCopyChangedUnderThePassHandsItOver) {
    GlobalState state = account;
    putContact(state, "c11", "Renamed", later, device);
    // The reader now answers that the copy changed. It is asked before anything is sent, so
    // nothing is appended.
    reader.moved = true;
    EXPECT_FALSE(runLines(state, {"contacts/c11"}).done);
    EXPECT_TRUE(journal.appended.empty());
}

TEST_F(LinePassTest, AConfirmedMassDeletionIsSent) {
    GlobalState state = account;
    std::set<std::string> keys;
    for (int n = 0; n < 10; ++n) {
        const std::string id = "c" + std::to_string(n);
        state.contacts.erase(id);
        putTombstone(state, "contacts/" + id, later);
        keys.insert("contacts/" + id);
    }
    // The same ten deletions are handed over when not confirmed. Here sent counts lines, not
    // batches.
    const LinePass::Report report = runLines(state, keys, true);
    ASSERT_TRUE(report.done);
    EXPECT_EQ(report.sent, 10);
    EXPECT_EQ(accountAfter(report).tombstones.size(), 10u);
}

TEST_F(LinePassTest, ASnapshotDueIsTold) {
    // One byte is less than any batch, so a single rename makes a snapshot due. It is set before
    // runLines, which builds the pass from these settings.
    settings.snapshotAfterBytes = 1;
    GlobalState state = account;
    putContact(state, "c1", "Renamed", later, device);
    const LinePass::Report report = runLines(state, {"contacts/c1"});
    ASSERT_TRUE(report.done);
    EXPECT_TRUE(report.snapshotDue);
}

TEST_F(LinePassTest, OpenOccurrencesAreLookedForOutsideTheLines) {
    EXPECT_TRUE(LinePass::holdsOpenOccurrence(account, {"t1"}, {}));
    // Leaving out the line of o1 hides the one open occurrence of t1; a closed one, as below, does
    // not count either.
    EXPECT_FALSE(LinePass::holdsOpenOccurrence(account, {"t1"}, {"occurrences/o1"}));
    EXPECT_FALSE(LinePass::holdsOpenOccurrence(account, {"t2"}, {}));
    GlobalState closedOnly = account;
    closedOnly.occurrences.insert_or_assign("o1", closedRecord("o1", later, device));
    EXPECT_FALSE(LinePass::holdsOpenOccurrence(closedOnly, {"t1"}, {}));
}

TEST_F(LinePassTest, SameLinesCompareRecordsUndecodedRecordsAndTombstones) {
    GlobalState empty;
    // Creates a collection without records. It has no lines, so the state must equal one without
    // the collection.
    empty.opaque["future"];
    EXPECT_TRUE(LinePass::holdSameLines(sample(), sample()));
    EXPECT_TRUE(LinePass::holdSameLines(empty, GlobalState()));
    GlobalState renamed = sample();
    putContact(renamed, "c1", "Other");
    EXPECT_FALSE(LinePass::holdSameLines(sample(), renamed));
    GlobalState tombstoned = sample();
    // c1 stays as a record, so the tombstone alone makes the difference.
    putTombstone(tombstoned, "contacts/c1");
    EXPECT_FALSE(LinePass::holdSameLines(tombstoned, sample()));
    GlobalState undecoded = sample();
    undecoded.opaque.clear();
    EXPECT_FALSE(LinePass::holdSameLines(sample(), undecoded));
}

} // namespace
} // namespace norvalle
