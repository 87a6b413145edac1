#include "app/storage/BookDatabase.hpp"

#include "app/storage/BookFault.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/BookFaults.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/DiskDamage.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <atomic>
#include <fstream>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace norvalle {
namespace {

using namespace fixtures;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Every row that writes insert, update or delete in the book's lines, seen through
// triggers planted in the file.
class LineWrites {
public:
    explicit LineWrites(const std::filesystem::path& url) : probe_(url) {
        probe_.run("CREATE TABLE written (what TEXT);"
                   "CREATE TRIGGER written_insert AFTER INSERT ON line BEGIN "
                   "INSERT INTO written VALUES ('insert ' || NEW.tbl || '/' || NEW.id); END;"
                   "CREATE TRIGGER written_update AFTER UPDATE ON line BEGIN "
                   "INSERT INTO written VALUES ('update ' || NEW.tbl || '/' || NEW.id); END;"
                   "CREATE TRIGGER written_delete AFTER DELETE ON line BEGIN "
                   "INSERT INTO written VALUES ('delete ' || OLD.tbl || '/' || OLD.id); END");
    }

    // The rows written since the last call, in order ("update contacts/c1").
    std::vector<std::string> take() {
        auto written = probe_.rows("SELECT what FROM written ORDER BY rowid");
        probe_.run("DELETE FROM written");
        return written;
    }
    // Changes whenever another connection commits a change to the file.
    std::string dataVersion() { return probe_.value("PRAGMA data_version"); }

private:
    SQLiteProbe probe_;
};

// Overwrites the root page of one of the book's indexes with bytes that are no page.
void damageIndex(const std::filesystem::path& path, const std::string& index) {
    std::int64_t page = 0, pageSize = 0;
    {
        SQLiteProbe probe(path); // the last connection to close: the WAL goes into the file
        page = std::stoll(
            probe.value("SELECT rootpage FROM sqlite_master WHERE name = '" + index + "'"));
        pageSize = std::stoll(probe.value("PRAGMA page_size"));
    }
    damagePage(path, page, pageSize);
}

class BookDatabaseTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path url = temp / "book.sqlite";

    static GlobalState sample() {
        GlobalState state;
        putContact(state, "c1");
        putOccurrence(state, "t1", "o1");
        putSetting(state, "theme", "dark");
        putTombstone(state, "events/e1");
        return state;
    }

    std::vector<std::string> rows() {
        return SQLiteProbe(url).rows(
            "SELECT tbl, id, book IS NOT NULL, account IS NOT NULL, tracker, alive FROM line "
            "ORDER BY tbl, id");
    }
};

TEST_F(BookDatabaseTest, SavedStateLoadsBack) {
    {
        BookDatabase book(url);
        EXPECT_TRUE(book.sync([](BookDatabase& db) { return db.loadBook(); }).isEmpty());
        EXPECT_TRUE(book.sync([](BookDatabase& db) { return db.isNew(); }));
        book.saveBook(sample());
    } // ending the database runs the queued save first
    BookDatabase book(url);
    EXPECT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), sample());
    EXPECT_FALSE(book.sync([](BookDatabase& db) { return db.isNew(); }));
    EXPECT_THAT(rows(), ElementsAre("contacts|c1|1|0|NULL|0", "events|e1|1|0|NULL|0",
                                    "occurrences|o1|1|0|NULL|0", "settings|theme|1|0|NULL|0"));
}

TEST_F(BookDatabaseTest, OddCollectionNamesAndTombstoneKeysLoadBack) {
    GlobalState state = sample();
    putOpaque(state, "trackers/t1", "x", R"({"updatedAt":"a","updatedBy":"b"})");
    putOpaque(state, "/ccurrences_", "x", R"({"updatedAt":"a","updatedBy":"b"})");
    putContact(state, "");
    putTombstone(state, "abc");
    putTombstone(state, "tombstones/x");
    {
        BookDatabase book(url);
        book.sync([](BookDatabase& db) { return db.loadBook(); });
        book.saveBook(state);
    }
    BookDatabase book(url);
    EXPECT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), state);
    // A second save of the same state changes no line.
    LineWrites writes(url);
    auto dataVersion = writes.dataVersion();
    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    EXPECT_THAT(writes.take(), IsEmpty());
    EXPECT_EQ(writes.dataVersion(), dataVersion);
}

TEST_F(BookDatabaseTest, WritesOnlyTheDifference) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    auto state = sample();
    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    LineWrites writes(url);
    auto dataVersion = writes.dataVersion();

    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    EXPECT_THAT(writes.take(), IsEmpty());
    EXPECT_EQ(writes.dataVersion(), dataVersion); // no commit changed the file
    putContact(state, "c1", "Anne B.", later);
    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    EXPECT_THAT(writes.take(), ElementsAre("update contacts/c1"));
    state.settings.erase("theme");
    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    EXPECT_THAT(writes.take(), ElementsAre("update settings/theme", "delete settings/theme"));
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(BookDatabaseTest, FailedWriteRestoresTheMirror) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    SQLiteProbe(url).run("CREATE TRIGGER full BEFORE INSERT ON line WHEN NEW.id = 'boom' "
                         "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    auto state = sample();
    putContact(state, "boom");
    DiagnosticLines diagnostics;
    EXPECT_FALSE(book.sync([&](BookDatabase& db) { return db.storeBook(state); }));
    EXPECT_THAT(
        diagnostics.lines,
        ElementsAre(StartsWith("BookDatabase: write failed, database or disk is full (INSERT")));
    EXPECT_TRUE(rows().empty()); // the lines before the failure were rolled back

    SQLiteProbe(url).run("DROP TRIGGER full");
    EXPECT_TRUE(book.sync([&](BookDatabase& db) { return db.storeBook(state); }));
    EXPECT_EQ(rows().size(), 5u);
}

TEST_F(BookDatabaseTest, SaveOverTouchedKeysWritesWhatAFullSaveWrites) {
    struct Case {
        const char* name;
        std::function<void(GlobalState&)> change;
        BookDatabase::TouchedKeys touched;
        std::vector<std::string> written;
    } cases[] = {
        {"insert",
         [](GlobalState& s) { putContact(s, "c9"); },
         {"contacts/c9"},
         {"insert contacts/c9"}},
        {"update",
         [](GlobalState& s) { putContact(s, "c1", "Bea", later); },
         {"contacts/c1"},
         {"update contacts/c1"}},
        {"delete with tombstone",
         [](GlobalState& s) {
             s.contacts.erase("c1");
             putTombstone(s, "contacts/c1", later);
         },
         {"contacts/c1"},
         {"update contacts/c1"}},
        {"revived over its tombstone",
         [](GlobalState& s) {
             putContact(s, "c5", "Back", later);
             s.tombstones.erase("contacts/c5");
         },
         {"contacts/c5"},
         {"update contacts/c5"}},
        {"removed without trace",
         [](GlobalState& s) { s.settings.erase("theme"); },
         {"settings/theme"},
         {"update settings/theme", "delete settings/theme"}},
    };
    // A full save, a save hinted with the keys, and the save of the keys' lines alone,
    // each by the database that wrote the book and by one that has just loaded it and
    // so compares against lines it reads back from the file.
    const char* modes[] = {"full", "hinted", "lines"};
    for (const auto& c : cases) {
        std::vector<std::string> written[2][3], lines[2][3];
        for (bool loaded : {false, true}) {
            for (int mode = 0; mode < 3; ++mode) {
                auto path = temp / (std::string(c.name) + "-" + modes[mode] +
                                    (loaded ? "-loaded" : "") + ".sqlite");
                auto state = sample();
                putTombstone(state, "contacts/c5");
                auto book = std::make_unique<BookDatabase>(path);
                book->sync([](BookDatabase& db) { db.loadBook(); });
                book->sync([&](BookDatabase& db) { db.storeBook(state); });
                if (loaded) {
                    book = std::make_unique<BookDatabase>(path);
                    ASSERT_EQ(book->sync([](BookDatabase& db) { return db.loadBook(); }), state);
                }
                LineWrites writes(path);
                c.change(state);
                if (mode == 2) {
                    book->saveChanges(restricted(state, c.touched), c.touched);
                    book->sync([](BookDatabase&) {});
                } else {
                    auto touched = mode == 1 ? std::optional(c.touched) : std::nullopt;
                    book->sync([&](BookDatabase& db) { db.storeBook(state, touched); });
                }
                written[loaded][mode] = writes.take();
                lines[loaded][mode] =
                    SQLiteProbe(path).rows("SELECT tbl, id, book FROM line ORDER BY 1, 2");
                BookDatabase reopened(path);
                EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), state)
                    << c.name << " " << modes[mode] << loaded;
            }
        }
        for (bool loaded : {false, true}) {
            for (int mode = 0; mode < 3; ++mode) {
                EXPECT_EQ(written[loaded][mode], c.written)
                    << c.name << " " << modes[mode] << loaded;
                EXPECT_EQ(lines[loaded][mode], lines[false][0])
                    << c.name << " " << modes[mode] << loaded;
            }
        }
    }
}

// A save of lines alone cannot bring back what a failed write left out: the book wants
// a whole state until it gets one, and writes the lines it is given meanwhile.
TEST_F(BookDatabaseTest, AfterAFailedWriteTheBookWantsAWholeStateUntilItGetsOne) {
    BookDatabase book(url);
    EXPECT_TRUE(book.wantsWholeState()) << "not loaded yet";
    book.sync([](BookDatabase& db) { db.loadBook(); });
    EXPECT_FALSE(book.wantsWholeState());
    auto state = sample();
    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    SQLiteProbe(url).run("CREATE TRIGGER full BEFORE INSERT ON line WHEN NEW.id = 'boom' "
                         "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    putContact(state, "boom");
    DiagnosticLines diagnostics;
    book.saveChanges(restricted(state, {"contacts/boom"}), {"contacts/boom"});
    book.sync([](BookDatabase&) {});
    EXPECT_THAT(diagnostics.lines, ElementsAre(StartsWith("BookDatabase: write failed, ")));
    EXPECT_TRUE(book.wantsWholeState());
    SQLiteProbe(url).run("DROP TRIGGER full");

    putContact(state, "c2");
    book.saveChanges(restricted(state, {"contacts/c2"}), {"contacts/c2"});
    book.sync([](BookDatabase&) {});
    EXPECT_TRUE(book.wantsWholeState());
    auto landed = BookDatabase(url).sync([](BookDatabase& db) { return db.loadBook(); });
    EXPECT_TRUE(landed.contacts.contains("c2"));
    EXPECT_FALSE(landed.contacts.contains("boom"));

    book.saveBook(state, BookDatabase::TouchedKeys{});
    book.sync([](BookDatabase&) {});
    EXPECT_FALSE(book.wantsWholeState());
    EXPECT_EQ(BookDatabase(url).sync([](BookDatabase& db) { return db.loadBook(); }), state);
}

// A database that has just loaded its book keeps no copy of it: a hinted save reads
// back only the lines it names, and the next full save reads the whole book.
TEST_F(BookDatabaseTest, LoadedBookIsComparedLineByLineAgainstTheFile) {
    auto state = sample();
    putContact(state, "c2");
    {
        BookDatabase book(url);
        book.sync([&](BookDatabase& db) { db.storeBook(state); });
    }
    BookDatabase book(url);
    ASSERT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), state);
    LineWrites writes(url);
    // Unchanged lines under the named keys are read back and left alone.
    book.sync([&](BookDatabase& db) {
        db.storeBook(state, BookDatabase::TouchedKeys{"contacts/c1", "settings/theme"});
    });
    EXPECT_THAT(writes.take(), IsEmpty());
    putContact(state, "c1", "Anne B.", later);
    book.sync([&](BookDatabase& db) {
        db.storeBook(state, BookDatabase::TouchedKeys{"contacts/c1", "contacts/c3"});
    });
    EXPECT_THAT(writes.take(), ElementsAre("update contacts/c1"));
    // The whole comparison finds a line removed outside any hint since the load.
    state.contacts.erase("c2");
    state.settings.erase("theme");
    book.sync([&](BookDatabase& db) {
        db.storeBook(state, BookDatabase::TouchedKeys{"settings/theme"});
    });
    EXPECT_THAT(writes.take(), ElementsAre("update settings/theme", "delete settings/theme"));
    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    EXPECT_THAT(writes.take(), ElementsAre("update contacts/c2", "delete contacts/c2"));
    BookDatabase reopened(url);
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), state);
}

// Two copies of the program writing one book (however the second got in): each save
// writes the lines its own copy changed since it read them, and never rewrites or
// removes a line the other copy wrote.
TEST_F(BookDatabaseTest, ASaveWritesOnlyWhatItsCopyChangedSinceItRead) {
    {
        BookDatabase book(url);
        book.sync([&](BookDatabase& db) { db.storeBook(sample()); });
    }
    BookDatabase first(url), second(url);
    auto firstState = first.sync([](BookDatabase& db) { return db.loadBook(); });
    auto secondState = second.sync([](BookDatabase& db) { return db.loadBook(); });
    LineWrites writes(url);

    putContact(firstState, "a1");
    putSetting(firstState, "theme", "light");
    first.sync([&](BookDatabase& db) {
        db.storeBook(firstState, BookDatabase::TouchedKeys{"contacts/a1", "settings/theme"});
    });
    EXPECT_THAT(writes.take(), ElementsAre("insert contacts/a1", "update settings/theme"));

    // The second copy changed nothing: neither a named key nor its whole state writes.
    second.sync([&](BookDatabase& db) {
        db.storeBook(secondState, BookDatabase::TouchedKeys{"settings/theme", "contacts/a1"});
        db.storeBook(secondState);
    });
    EXPECT_THAT(writes.take(), IsEmpty());

    // What it changes, and only that, is written, its removal included.
    putContact(secondState, "c1", "Anne B.", later);
    secondState.tombstones.erase("events/e1");
    second.sync([&](BookDatabase& db) { db.storeBook(secondState); });
    EXPECT_THAT(writes.take(),
                ElementsAre("update contacts/c1", "update events/e1", "delete events/e1"));
    second.sync([&](BookDatabase& db) { db.storeBook(secondState); });
    EXPECT_THAT(writes.take(), IsEmpty());

    auto expected = firstState;
    putContact(expected, "c1", "Anne B.", later);
    expected.tombstones.erase("events/e1");
    BookDatabase reopened(url);
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), expected);
}

// After a failed write the mirror lags the caller outside the next change's keys.
TEST_F(BookDatabaseTest, SaveAfterAFailedHintedWriteWritesTheWholeDifference) {
    for (bool nextHinted : {false, true}) {
        auto path = temp / (nextHinted ? "next-hinted.sqlite" : "next-full.sqlite");
        BookDatabase book(path);
        book.sync([](BookDatabase& db) { db.loadBook(); });
        auto state = sample();
        book.sync([&](BookDatabase& db) { db.storeBook(state); });
        SQLiteProbe(path).run("CREATE TRIGGER full BEFORE INSERT ON line WHEN NEW.id = 'boom' "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        putContact(state, "boom");
        DiagnosticLines diagnostics;
        book.sync([&](BookDatabase& db) {
            db.storeBook(state, BookDatabase::TouchedKeys{"contacts/boom"});
        });
        EXPECT_THAT(diagnostics.lines, ElementsAre(StartsWith("BookDatabase: write failed, ")));
        SQLiteProbe(path).run("DROP TRIGGER full");

        putContact(state, "c2");
        auto touched =
            nextHinted ? std::optional(BookDatabase::TouchedKeys{"contacts/c2"}) : std::nullopt;
        book.sync([&](BookDatabase& db) { db.storeBook(state, touched); });
        BookDatabase reopened(path);
        EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), state)
            << nextHinted;
    }
}

// What the file lacks is told after each write until a whole state lands; a book whose
// writes land tells nothing.
TEST_F(BookDatabaseTest, UnwrittenChangesAreToldUntilAWholeStateIsWritten) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    std::vector<BookDatabase::Unwritten> told; // on the queue, read after a sync
    book.setUnwrittenReport(
        [&](const BookDatabase::Unwritten& unwritten) { told.push_back(unwritten); });
    auto state = sample();
    book.sync([&](BookDatabase& db) { db.storeBook(state); });
    EXPECT_THAT(told, IsEmpty());

    BookFaults::fillDisk(book);
    DiagnosticLines diagnostics;
    const std::string page(8000, 'x'); // a line that needs pages the file does not have
    putContact(state, "c2", page);
    book.saveChanges(restricted(state, {"contacts/c2"}), {"contacts/c2"});
    putContact(state, "c3", page);
    book.saveChanges(restricted(state, {"contacts/c3"}), {"contacts/c3"});
    book.saveBook(state); // the retry meets the same failure
    book.sync([](BookDatabase&) {});
    ASSERT_EQ(told.size(), 3u);
    ASSERT_TRUE(told.back().failure);
    EXPECT_EQ(told.back().failure->code & 0xFF, 13) << "SQLITE_FULL";
    EXPECT_THAT(told.back().keys, ElementsAre("contacts/c2", "contacts/c3"));
    EXPECT_EQ(BookFault::of(*told.back().failure, temp.path()).cause, BookFault::Cause::diskFull);
    EXPECT_THAT(diagnostics.lines, ElementsAre(StartsWith("BookDatabase: write failed, "
                                                          "database or disk is full")))
        << "one line for a failure repeated by the retries";

    BookFaults::freeDisk(book);
    // Lines alone land, yet what the failed writes missed may lie outside them.
    putContact(state, "c4");
    book.saveChanges(restricted(state, {"contacts/c3", "contacts/c4"}),
                     {"contacts/c3", "contacts/c4"});
    book.sync([](BookDatabase&) {});
    ASSERT_EQ(told.size(), 4u);
    EXPECT_TRUE(told.back().holdsChanges());
    EXPECT_THAT(told.back().keys, ElementsAre("contacts/c2"));

    book.saveBook(state);
    book.sync([](BookDatabase&) {});
    ASSERT_EQ(told.size(), 5u);
    EXPECT_FALSE(told.back().holdsChanges());
    EXPECT_THAT(told.back().keys, IsEmpty());
    book.saveBook(state);
    book.sync([](BookDatabase&) {});
    EXPECT_EQ(told.size(), 5u);
    book.setUnwrittenReport({});
    EXPECT_EQ(BookDatabase(url).sync([](BookDatabase& db) { return db.loadBook(); }), state);
}

TEST_F(BookDatabaseTest, PassKeepsBookAccountAndMemoryTogether) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    auto state = sample();
    auto memory = BookDatabase::Memory::initial();
    memory.journal.epoch = 3;
    memory.journal.skipped = {12, 4, 9};
    memory.owner = "server/anne@example.org";
    memory.journal.account = sample();
    putContact(memory.journal.account, "only-account");
    state.contacts.erase("c1"); // left the book, still in the account copy
    book.sync([&](BookDatabase& db) { db.storePass(state, memory); });
    EXPECT_THAT(rows(), ElementsAre("contacts|c1|0|1|NULL|1", "contacts|only-account|0|1|NULL|1",
                                    "events|e1|1|1|NULL|0", "occurrences|o1|1|1|t1|1",
                                    "settings|theme|1|1|NULL|1"));
    EXPECT_THAT(SQLiteProbe(url).rows("SELECT * FROM journal_memory"),
                ElementsAre("1|3|0|0|1|[4,9,12]|0|server/anne@example.org"));

    // The account forgets a line the book does not hold either: its row goes.
    memory.journal.account.contacts.erase("only-account");
    book.sync([&](BookDatabase& db) { db.storePass(state, memory); });
    EXPECT_EQ(rows().size(), 4u);

    BookDatabase reopened(url);
    reopened.sync([](BookDatabase& db) { db.loadBook(); });
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.readMemory(); }), memory);
}

// A pass that names the lines it brought writes those, as the state holds them, and
// leaves the book's other lines alone; the account and memory are stored whole.
TEST_F(BookDatabaseTest, APassOfAFewLinesWritesOnlyThoseBesideTheAccount) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    book.sync([](BookDatabase& db) { db.storeBook(sample()); });
    GlobalState state = sample();
    putContact(state, "c2");
    state.contacts.erase("c1");
    state.settings.erase("theme"); // not named: stays in the book
    auto memory = BookDatabase::Memory::initial();
    memory.journal.cursor = 7;
    memory.journal.account = state;
    const BookDatabase::TouchedKeys keys{"contacts/c1", "contacts/c2"};
    book.sync([&](BookDatabase& db) { db.storePass(restricted(state, keys), keys, memory); });

    BookDatabase reopened(url);
    GlobalState expected = sample();
    putContact(expected, "c2");
    expected.contacts.erase("c1");
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), expected);
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.readMemory(); }), memory);
}

// A pass that names the account lines it may have changed since it read the memory
// writes only those; once anything else wrote the account copy in between, the named
// lines no longer tell the difference and the whole copy is compared.
TEST_F(BookDatabaseTest, APassNamingItsAccountLinesWritesThoseWhileTheCopyIsTheOneItRead) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    auto memory = BookDatabase::Memory::initial();
    memory.journal.account = sample();
    book.sync([&](BookDatabase& db) { db.storePass(GlobalState(), memory); });
    LineWrites writes(url);

    auto read = [&book] {
        return book.sync(
            [](BookDatabase& db) { return std::pair(db.readMemory(), db.accountRevision()); });
    };
    // Read whole rather than bound: clang 14 refuses a structured binding captured by a lambda.
    auto first = read();
    auto& pass = first.first;
    const auto revision = first.second;
    putContact(pass.journal.account, "c2");
    pass.journal.account.settings.erase("theme"); // not named: a keyed write leaves it
    book.sync([&](BookDatabase& db) {
        db.storePass(GlobalState(), pass, BookDatabase::AccountLines{revision, {"contacts/c2"}});
    });
    EXPECT_THAT(writes.take(), ElementsAre("insert contacts/c2"));

    auto second = read();
    auto& stale = second.first;
    const auto staleRevision = second.second;
    book.sync([](BookDatabase& db) { db.resetAccount(""); });
    putContact(stale.journal.account, "c3");
    book.sync([&](BookDatabase& db) {
        db.storePass(GlobalState(), stale,
                     BookDatabase::AccountLines{staleRevision, {"contacts/c3"}});
    });
    BookDatabase reopened(url);
    reopened.sync([](BookDatabase& db) { db.loadBook(); });
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.readMemory(); }).journal.account,
              stale.journal.account);
}

TEST_F(BookDatabaseTest, ResetEraseAndTheMassDeletionFlag) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    auto memory = BookDatabase::Memory::initial();
    memory.journal.cursor = 40;
    memory.journal.account = sample();
    putContact(memory.journal.account, "only-account");
    book.sync([&](BookDatabase& db) { db.storePass(sample(), memory); });

    book.sync([](BookDatabase& db) { db.setSendMassDeletion(true); });
    EXPECT_THAT(SQLiteProbe(url).rows("SELECT * FROM journal_memory"),
                ElementsAre("1|0|40|0|1|[]|1|"));

    book.sync([](BookDatabase& db) { db.resetAccount("server/new@example.org"); });
    EXPECT_THAT(rows(), ElementsAre("contacts|c1|1|0|NULL|0", "events|e1|1|0|NULL|0",
                                    "occurrences|o1|1|0|NULL|0", "settings|theme|1|0|NULL|0"));
    EXPECT_THAT(SQLiteProbe(url).rows("SELECT * FROM journal_memory"),
                ElementsAre("1|0|0|0|1|[]|0|server/new@example.org"));

    book.sync([](BookDatabase& db) { db.erase(); });
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(SQLiteProbe(url).value("SELECT count(*) FROM journal_memory"), "0");
    EXPECT_EQ(book.sync([](BookDatabase& db) { return db.readMemory(); }),
              BookDatabase::Memory::initial());
    // The next save writes every line anew, even one that names the keys it touched.
    book.sync([](BookDatabase& db) {
        db.storeBook(sample(), BookDatabase::TouchedKeys{"settings/theme"});
    });
    EXPECT_EQ(rows().size(), 4u);
}

TEST_F(BookDatabaseTest, AccountCopyThatDoesNotReadIsBuiltAgain) {
    {
        BookDatabase book(url);
        auto memory = BookDatabase::Memory::initial();
        memory.owner = "server/anne@example.org";
        memory.journal.account = sample();
        book.sync([&](BookDatabase& db) { db.storePass(sample(), memory); });
    }
    SQLiteProbe(url).run(R"(UPDATE line SET account = '{"deletedAt":1}' WHERE id = 'c1')");
    BookDatabase book(url);
    DiagnosticLines diagnostics;
    auto memory = book.sync([](BookDatabase& db) { return db.readMemory(); });
    EXPECT_THAT(diagnostics.lines,
                ElementsAre("BookDatabase: the copy of the account does not read, built again"));
    EXPECT_TRUE(memory.journal.account.isEmpty());
    EXPECT_EQ(memory.owner, "server/anne@example.org");
    EXPECT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), sample());
}

// A line that does not read stays out of the state and in the file as it was, through
// saves of the rest; the other lines load, the book is not set aside, and the load
// names the line. A record of a known collection that is not one of its records (a
// damaged member name) is such a line, not an opaque record hidden from view.
TEST_F(BookDatabaseTest, ALineThatDoesNotReadIsKeptAsItIs) {
    struct Case {
        const char* name;
        const char* tbl;
        const char* id;
        const char* damaged; // an SQL expression over the line's stored text
    } cases[] = {
        {"a text that is not JSON", "contacts", "c1", "'not json'"},
        {"a tombstone that does not read", "events", "e1", R"('{"deletedAt":"x"}')"},
        {"a record whose stamp name is damaged", "contacts", "c1",
         R"(replace(book, '"updatedBy"', '"updAtedBy"'))"},
        {"a contact whose value name is damaged", "contacts", "c1",
         R"(replace(book, '"value"', '"walue"'))"},
        {"a thing whose start date name is damaged", "trackers", "t1",
         R"(replace(book, '"startDate"', '"startDatf"'))"},
        {"an occurrence whose thing name is damaged", "occurrences", "o1",
         R"(replace(book, '"trackerId"', '"trackerIf"'))"},
    };
    GlobalState stored = sample();
    Tracker thing;
    thing.id = "t1";
    thing.title = "Dentist";
    thing.category = "health";
    thing.startDate = CalendarDate::parse("2025-01-01");
    stored.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, at, device));
    for (const auto& c : cases) {
        url = temp / (std::string(c.tbl) + std::to_string(&c - cases) + ".sqlite");
        const std::string key = std::string(c.tbl) + "/" + c.id;
        const std::string where =
            std::string(" WHERE tbl = '") + c.tbl + "' AND id = '" + c.id + "'";
        {
            BookDatabase book(url);
            book.sync([&](BookDatabase& db) { db.storeBook(stored); });
        }
        const std::string text =
            SQLiteProbe(url).value(std::string("SELECT ") + c.damaged + " FROM line" + where);
        SQLiteProbe(url).run(std::string("UPDATE line SET book = ") + c.damaged + where);
        LineWrites writes(url);
        DiagnosticLines diagnostics;
        BookDatabase book(url);
        auto loaded = book.sync([](BookDatabase& db) { return db.loadBook(); });
        auto expected = stored;
        copyLine(expected, key, GlobalState());
        EXPECT_EQ(loaded, expected) << c.name;
        EXPECT_THAT(diagnostics.lines,
                    ElementsAre("BookDatabase: a line that does not read is kept as it is, " + key))
            << c.name;
        EXPECT_THAT(book.sync([](BookDatabase& db) { return db.unreadLineKeys(); }),
                    ElementsAre(key))
            << c.name;
        EXPECT_FALSE(book.sync([](BookDatabase& db) { return db.isNew(); })) << c.name;

        putSetting(loaded, "theme", "light");
        book.sync([&](BookDatabase& db) {
            db.storeBook(loaded, BookDatabase::TouchedKeys{"settings/theme"});
            db.storeBook(loaded);
        });
        EXPECT_THAT(writes.take(), ElementsAre("update settings/theme")) << c.name;
        EXPECT_EQ(SQLiteProbe(url).value("SELECT book FROM line" + where), text) << c.name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().filename().string().find(".unreadable-"), std::string::npos);
}

// SQLite keeps no checksums: an index page damaged while the book is open is found
// only by the first write that reaches the index.
TEST_F(BookDatabaseTest, DamageFoundByAWriteMovesTheStateInMemoryIntoANewBook) {
    for (bool accountWasRead : {true, false}) {
        TempFolder folder;
        auto path = folder / "book.sqlite";
        auto memory = BookDatabase::Memory::initial();
        memory.journal.epoch = 3;
        memory.journal.cursor = 40;
        memory.owner = "server/anne@example.org";
        memory.journal.account = sample();
        {
            BookDatabase book(path);
            book.sync([&](BookDatabase& db) { db.storePass(sample(), memory); });
        }
        auto state = sample();
        std::string damaged;
        {
            DiagnosticLines diagnostics;
            BookDatabase book(path);
            ASSERT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), sample());
            if (accountWasRead) {
                EXPECT_EQ(book.sync([](BookDatabase& db) { return db.readMemory(); }), memory);
            }
            damageIndex(path, "line_unsent");
            BookFaults::forgetReadPages(book);
            damaged = readFile(path);
            putContact(state, "c1", "Anne B.", later);
            book.sync([&](BookDatabase& db) { db.storeBook(state); });
            EXPECT_THAT(diagnostics.lines,
                        ElementsAre(StartsWith("BookDatabase: set aside, a write found it "
                                               "damaged, database disk image is malformed")))
                << accountWasRead;
            // Later writes go on in the new book.
            putContact(state, "c2");
            book.sync([&](BookDatabase& db) {
                db.storeBook(state, BookDatabase::TouchedKeys{"contacts/c2"});
            });
            EXPECT_EQ(diagnostics.lines.size(), 1u);
        }

        // The damaged book went aside as it was, with its companions.
        std::vector<std::string> setAside;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                setAside.push_back(entry.path().filename().string());
        std::sort(setAside.begin(), setAside.end());
        ASSERT_EQ(setAside.size(), 3u) << accountWasRead;
        EXPECT_TRUE(setAside[0].ends_with(".sqlite"));
        EXPECT_EQ(setAside[1], setAside[0] + "-shm");
        EXPECT_EQ(setAside[2], setAside[0] + "-wal");
        EXPECT_TRUE(readFile(folder / setAside[0]) == damaged) << accountWasRead;

        // The new book holds the whole state, and the journal memory with the account
        // copy, read before or salvaged with every row of the damaged book.
        EXPECT_EQ(SQLiteProbe(path).value("PRAGMA integrity_check"), "ok");
        BookDatabase reopened(path);
        EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), state);
        EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.readMemory(); }), memory)
            << accountWasRead;
    }
}

// The database keeps no copy of a book it has loaded: damage found by a write of the
// account lines still leaves the loaded book in the new one, read back before the
// damaged file goes aside.
TEST_F(BookDatabaseTest, DamageFoundAfterALoadKeepsTheLoadedBook) {
    auto memory = BookDatabase::Memory::initial();
    memory.owner = "server/anne@example.org";
    memory.journal.account = sample();
    {
        BookDatabase book(url);
        book.sync([&](BookDatabase& db) { db.storePass(sample(), memory); });
    }
    {
        DiagnosticLines diagnostics;
        BookDatabase book(url);
        ASSERT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), sample());
        damageIndex(url, "line_unsent");
        BookFaults::forgetReadPages(book);
        book.sync([](BookDatabase& db) { db.resetAccount("server/bea@example.org"); });
        EXPECT_THAT(diagnostics.lines,
                    ElementsAre(StartsWith("BookDatabase: set aside, a write found it damaged")));
    }
    BookDatabase reopened(url);
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), sample());
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.readMemory(); }).owner,
              "server/bea@example.org");
}

TEST_F(BookDatabaseTest, UnavailableBookFailsLoadingUntilTheCauseIsGone) {
    std::filesystem::create_directories(url); // a folder where the book belongs
    DiagnosticLines diagnostics;
    BookDatabase book(url);
    try {
        book.sync([](BookDatabase& db) { return db.loadBook(); });
        ADD_FAILURE() << "the book loaded";
    } catch (const BookDatabase::Unavailable& unavailable) {
        EXPECT_EQ(unavailable.reason, "it is no file that can hold a book");
        EXPECT_EQ(unavailable.cause, BookUnavailability::Cause::bookIsFolder);
        EXPECT_EQ(unavailable.fault.folder, url.parent_path()) << "the cause travels with it";
    }
    book.saveBook(sample());
    book.sync([](BookDatabase&) {});
    EXPECT_THAT(diagnostics.lines,
                ElementsAre("BookDatabase: left in place, it is no file that can hold a book",
                            "BookDatabase: write failed, no base"));

    std::filesystem::remove(url);
    EXPECT_TRUE(book.sync([](BookDatabase& db) { return db.loadBook(); }).isEmpty());
    book.sync([](BookDatabase& db) { db.storeBook(sample()); });
    EXPECT_EQ(rows().size(), 4u);
}

// What a change asks of the calendars is written with it or not at all: the device
// entries handed with a save share its transaction, a failed write keeps both for the
// next one, and the book is told held only once the file lacks nothing.
TEST_F(BookDatabaseTest, DeviceEntriesShareTheTransactionOfTheirChange) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    std::vector<std::uint64_t> held; // on the queue, read after a sync
    book.setHeldReport([&](std::uint64_t save) { held.push_back(save); });
    auto state = sample();
    book.saveBook(state, std::nullopt, {{"copy/e1", "one"}, {"link/e0", "zero"}});
    book.sync([](BookDatabase&) {});
    EXPECT_THAT(held, ElementsAre(1u));
    const auto entries = [&] {
        return SQLiteProbe(url).rows("SELECT key, value FROM device_entry ORDER BY key");
    };
    EXPECT_THAT(entries(), ElementsAre("copy/e1|one", "link/e0|zero"));

    BookFaults::fillDisk(book);
    DiagnosticLines diagnostics;
    putContact(state, "c2", std::string(8000, 'x'));
    book.saveChanges(restricted(state, {"contacts/c2"}), {"contacts/c2"},
                     {{"copy/e2", "two"}, {"copy/e1", std::nullopt}});
    book.saveDevice({{"link/e0", "zero, moved"}});
    book.sync([](BookDatabase&) {});
    EXPECT_THAT(held, ElementsAre(1u)) << "nothing more is held while writes fail";
    EXPECT_THAT(entries(), ElementsAre("copy/e1|one", "link/e0|zero"));
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(book.sync([](BookDatabase& db) { return db.deviceEntries(); }),
              (DeviceEntries{{"copy/e2", "two"}, {"link/e0", "zero, moved"}}));

    BookFaults::freeDisk(book);
    book.saveBook(state);
    book.sync([](BookDatabase&) {});
    EXPECT_THAT(held, ElementsAre(1u, 4u));
    EXPECT_THAT(entries(), ElementsAre("copy/e2|two", "link/e0|zero, moved"));
    EXPECT_EQ(book.handedSaves(), 4u);
    book.setHeldReport({});

    BookDatabase reopened(url);
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), state);
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.deviceEntries(); }),
              (DeviceEntries{{"copy/e2", "two"}, {"link/e0", "zero, moved"}}));
    reopened.sync([](BookDatabase& db) { db.erase(); });
    EXPECT_THAT(entries(), IsEmpty()) << "an erase leaves nothing of the device either";
}

// A book written before device entries existed opens as it is, and its first device
// write makes their table; damage found by a write keeps them in the new book.
TEST_F(BookDatabaseTest, DeviceEntriesInAnOlderBookAndAfterDamage) {
    {
        BookDatabase book(url);
        book.sync([&](BookDatabase& db) { db.storeBook(sample()); });
    }
    SQLiteProbe(url).run("DROP TABLE device_entry");
    BookDatabase book(url);
    EXPECT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), sample());
    EXPECT_TRUE(book.sync([](BookDatabase& db) { return db.deviceEntries(); }).empty());
    book.saveDevice({{"copy/e1", "one"}});
    book.sync([](BookDatabase&) {});
    EXPECT_EQ(SQLiteProbe(url).value("SELECT value FROM device_entry"), "one");

    DiagnosticLines diagnostics;
    damageIndex(url, "line_unsent");
    BookFaults::forgetReadPages(book);
    auto state = sample();
    putContact(state, "c1", "Anne B.", later);
    book.saveBook(state, std::nullopt, {{"copy/e2", "two"}});
    book.sync([](BookDatabase&) {});
    EXPECT_THAT(diagnostics.lines, Contains(StartsWith("BookDatabase: set aside")));
    EXPECT_THAT(SQLiteProbe(url).rows("SELECT key, value FROM device_entry ORDER BY key"),
                ElementsAre("copy/e1|one", "copy/e2|two"));
}

TEST_F(BookDatabaseTest, PerformRunsOnTheQueueWithoutBlocking) {
    BookDatabase book(url);
    auto future = book.perform([](BookDatabase& db) { return db.readMemory(); });
    EXPECT_EQ(future.get(), BookDatabase::Memory::initial());

    std::filesystem::create_directories(temp / "folder.sqlite");
    DiagnosticLines diagnostics;
    BookDatabase closed(temp / "folder.sqlite");
    auto failing = closed.perform([](BookDatabase& db) { return db.readMemory(); });
    EXPECT_THROW(failing.get(), BookDatabase::Unavailable);
}

} // namespace
} // namespace norvalle
