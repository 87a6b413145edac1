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

// An account of twelve contacts and a thing with one open occurrence, appended by the
// other device and read by this one up to the cursor.
class LinePassTest : public JournalFixture {
protected:
    LinePassTest() {
        for (int n = 0; n < 12; ++n)
            putContact(account, "c" + std::to_string(n), "Name", at, other);
        putOccurrence(account, "t1", "o1");
        seed(journal);
    }

    void seed(testing::MemoryJournal& into) const {
        into = testing::MemoryJournal();
        into.add(testing::document(account));
    }

    JournalMemory memory() const { return memoryAt(1, 1, account); }

    LinePass::Report runLines(const GlobalState& state, const std::set<std::string>& keys,
                              bool confirmed = false) {
        JournalMemory given = memory();
        given.account = GlobalState();
        return LinePass(journal, self, settings, limits, 1)
            .run({keys, restricted(state, keys), restricted(account, keys), given}, now, confirmed);
    }

    // The account copy with the read-back lines merged in as the book stores them.
    GlobalState accountAfter(const LinePass::Report& report) const {
        std::set<std::string> keys;
        const std::optional<GlobalState> lines =
            LinePass::accountLinesAfter(account, report.readBack, keys);
        EXPECT_TRUE(lines);
        GlobalState after = account;
        for (const std::string& key : keys)
            copyLine(after, key, lines.value_or(GlobalState()));
        return after;
    }

    GlobalState account;
};

Occurrence closed(const std::string& id) {
    Occurrence occurrence;
    occurrence.id = id;
    occurrence.outcome = Outcome::done;
    return occurrence;
}

struct Edit {
    const char* name;
    std::set<std::string> keys;
    std::function<void(GlobalState&)> edit;
};

const Edit ordinaryEdits[] = {
    {"edited record",
     {"contacts/c1"},
     [](GlobalState& state) { putContact(state, "c1", "Renamed", later, device); }},
    {"new record",
     {"contacts/c20"},
     [](GlobalState& state) { putContact(state, "c20", "New", later, device); }},
    {"deleted record",
     {"contacts/c2"},
     [](GlobalState& state) {
         state.contacts.erase("c2");
         putTombstone(state, "contacts/c2", later);
     }},
    {"key written back as it was", {"contacts/c3"}, [](GlobalState&) {}},
    {"occurrence done and the next one opened",
     {"occurrences/o1", "occurrences/o2"},
     [](GlobalState& state) {
         state.occurrences.insert_or_assign(
             "o1", Stamped<OccurrenceRecord>(OccurrenceRecord{"t1", closed("o1")}, later, device));
         putOccurrence(state, "t1", "o2");
         state.occurrences.at("o2").updatedAt = later;
     }},
};

// What the whole pass makes of the same journal and state: the same documents appended,
// the same memory and account copy, and nothing to bring the state.
TEST_F(LinePassTest, DoesWhatTheWholePassDoesWithTheLinesWritten) {
    for (const Edit& edit : ordinaryEdits) {
        GlobalState state = account;
        edit.edit(state);

        testing::MemoryJournal wholeJournal;
        seed(wholeJournal);
        const JournalReport whole =
            JournalPass(wholeJournal, self, settings, limits, 1).run(state, memory(), now, false);
        seed(journal);
        const LinePass::Report lines = runLines(state, edit.keys);

        ASSERT_TRUE(lines.done) << edit.name;
        EXPECT_EQ(journal.appended, wholeJournal.appended) << edit.name;
        EXPECT_EQ(lines.sent, whole.sent) << edit.name;
        EXPECT_EQ(lines.sentBatches, whole.sentBatches) << edit.name;
        JournalMemory expected = whole.memory;
        expected.account = GlobalState();
        EXPECT_EQ(lines.memory, expected) << edit.name;
        EXPECT_EQ(accountAfter(lines), whole.memory.account) << edit.name;
        EXPECT_EQ(whole.state, state) << edit.name;
        EXPECT_TRUE(LinePass::holdSameLines(restricted(state, edit.keys),
                                            restricted(accountAfter(lines), edit.keys)))
            << edit.name;
    }
}

// Random settled account copies, each with some of its lines written over by those of
// another random state, with any stamps: wherever the pass from the lines is done and
// its lines merge into the account copy, the journal, the memory and the account copy
// are the whole pass's; and where the state ends holding the account's lines, the whole
// pass brought the state nothing.
TEST_F(LinePassTest, RandomStatesEndAsTheWholePassLeavesThem) {
    mergeFixtures::RandomStates random(20261213);
    int done = 0;
    int same = 0;
    for (int round = 0; round < 400; ++round) {
        account = Merge::merge({random.state()});
        if (!isSettled(account))
            continue;
        const GlobalState source = random.state();
        std::vector<std::string> written = sortedLineKeys(source);
        std::erase_if(written, [&](const std::string&) { return random.engine()() % 2 == 0; });
        GlobalState state = account;
        for (const std::string& key : written)
            copyLine(state, key, source);
        const std::set<std::string> keys(written.begin(), written.end());

        testing::MemoryJournal wholeJournal;
        seed(wholeJournal);
        const JournalReport whole =
            JournalPass(wholeJournal, self, settings, limits, 1).run(state, memory(), now, false);
        seed(journal);
        const LinePass::Report lines = runLines(state, keys);
        if (!lines.done)
            continue;
        std::set<std::string> merged;
        const std::optional<GlobalState> after =
            LinePass::accountLinesAfter(account, lines.readBack, merged);
        if (!after)
            continue;
        ++done;
        GlobalState accountAfter = account;
        for (const std::string& key : merged)
            copyLine(accountAfter, key, *after);
        ASSERT_FALSE(whole.massDeletion) << "round " << round;
        ASSERT_EQ(journal.appended, wholeJournal.appended) << "round " << round;
        JournalMemory expected = whole.memory;
        expected.account = GlobalState();
        ASSERT_EQ(lines.memory, expected) << "round " << round;
        ASSERT_EQ(mergeFixtures::canonical(accountAfter),
                  mergeFixtures::canonical(whole.memory.account))
            << "round " << round;
        if (LinePass::holdSameLines(restricted(state, keys), restricted(accountAfter, keys))) {
            ++same;
            ASSERT_EQ(mergeFixtures::canonical(whole.state), mergeFixtures::canonical(state))
                << "round " << round;
            ASSERT_TRUE(LinePass::holdSameLines(whole.state, whole.memory.account))
                << "round " << round;
        }
    }
    EXPECT_GT(done, 40);
    EXPECT_GT(same, 20);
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
        std::function<void(GlobalState&, std::set<std::string>&, testing::MemoryJournal&)> setUp;
        bool appended;
    };
    const Case cases[] = {
        {"another device's batch after the cursor",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.add(contactBatch("x"));
         },
         false},
        {"a new epoch",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.epoch = 2;
         },
         false},
        {"a journal trimmed past the cursor",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.trimmedThrough = 2;
         },
         false},
        {"an applied batch voided",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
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
             state.contacts.erase("c1");
             keys.insert("contacts/c1");
         },
         false},
        {"a key of another form",
         [](GlobalState& state, std::set<std::string>& keys, testing::MemoryJournal&) {
             putTombstone(state, "odd", later);
             keys.insert("tombstones/odd");
         },
         false},
        {"too many keys",
         [](GlobalState&, std::set<std::string>& keys, testing::MemoryJournal&) {
             for (std::size_t n = 0; n <= LinePass::mostKeys; ++n)
                 keys.insert("contacts/k" + std::to_string(n));
         },
         false},
        {"a batch landing between the append and the read back",
         [](GlobalState&, std::set<std::string>&, testing::MemoryJournal& journal) {
             journal.before = [&journal](const std::string& operation) {
                 if (operation == "list" && journal.appended.size() == 1 &&
                     journal.batches.size() == 2)
                     journal.add(contactBatch("late"));
             };
         },
         true},
    };
    for (const Case& c : cases) {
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

TEST_F(LinePassTest, AConfirmedMassDeletionIsSent) {
    GlobalState state = account;
    std::set<std::string> keys;
    for (int n = 0; n < 10; ++n) {
        const std::string id = "c" + std::to_string(n);
        state.contacts.erase(id);
        putTombstone(state, "contacts/" + id, later);
        keys.insert("contacts/" + id);
    }
    const LinePass::Report report = runLines(state, keys, true);
    ASSERT_TRUE(report.done);
    EXPECT_EQ(report.sent, 10);
    EXPECT_EQ(accountAfter(report).tombstones.size(), 10u);
}

TEST_F(LinePassTest, ASnapshotDueIsTold) {
    settings.snapshotAfterBytes = 1;
    GlobalState state = account;
    putContact(state, "c1", "Renamed", later, device);
    const LinePass::Report report = runLines(state, {"contacts/c1"});
    ASSERT_TRUE(report.done);
    EXPECT_TRUE(report.snapshotDue);
}

// A second open occurrence of a thing kept outside the lines: the merge would remove
// one of the two, which only the whole merge can tell.
TEST_F(LinePassTest, AnOpenOccurrenceMeetingAnotherOutsideTheLinesIsNotMergedHere) {
    GlobalState opened;
    putOccurrence(opened, "t1", "o2");
    std::set<std::string> keys;
    EXPECT_FALSE(LinePass::accountLinesAfter(account, {opened}, keys));

    opened.occurrences.insert_or_assign(
        "o1", Stamped<OccurrenceRecord>(OccurrenceRecord{"t1", closed("o1")}, later, device));
    const std::optional<GlobalState> lines = LinePass::accountLinesAfter(account, {opened}, keys);
    ASSERT_TRUE(lines);
    EXPECT_EQ(keys, (std::set<std::string>{"occurrences/o1", "occurrences/o2"}));
    EXPECT_EQ(lines->occurrences.size(), 2u);
}

TEST_F(LinePassTest, SameLinesCompareRecordsUndecodedRecordsAndTombstones) {
    GlobalState empty;
    empty.opaque["future"];
    EXPECT_TRUE(LinePass::holdSameLines(sample(), sample()));
    EXPECT_TRUE(LinePass::holdSameLines(empty, GlobalState()));
    GlobalState renamed = sample();
    putContact(renamed, "c1", "Other");
    EXPECT_FALSE(LinePass::holdSameLines(sample(), renamed));
    GlobalState tombstoned = sample();
    putTombstone(tombstoned, "contacts/c1");
    EXPECT_FALSE(LinePass::holdSameLines(tombstoned, sample()));
    GlobalState undecoded = sample();
    undecoded.opaque.clear();
    EXPECT_FALSE(LinePass::holdSameLines(sample(), undecoded));
}

} // namespace
} // namespace norvalle
