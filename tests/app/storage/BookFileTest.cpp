/*
 * Runs BookFile against real files in a temporary folder and checks what is left on disk. A test
 * prepares the file at url, through BookFile itself, SQLiteProbe or raw bytes, then calls open()
 * and compares the Opening it returns with what can be seen from outside. SQLiteProbe reads the
 * database apart from the BookFile under test, folderNames() lists what lies beside it, and
 * DiagnosticLines collects the reported lines, so it is declared before the call whose lines are
 * wanted. Blocks that end a BookFile early matter: they close the file before the next step reads
 * or changes it.
 */
#include "app/storage/BookFile.hpp"

#include "app/storage/BookStatements.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace norvalle {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class BookFileTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Built from temp, so it must stay declared after it: members are initialised in order of
    // declaration. Nothing here creates the Norvalle folder.
    std::filesystem::path url = temp / "Norvalle/book.sqlite";

    std::vector<std::string> folderNames() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(url.parent_path()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, and tests pick names by index. Sorted, a name
        // comes before the same name with "-shm", and that before "-wal".
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BookFileTest, NewFileGetsTheExactSchemaOnce) {
    {
        BookFile file(url);
        EXPECT_EQ(file.open(), BookFile::Opening::opened);
        EXPECT_TRUE(file.isNew());
        // A new book has no memory row yet, which reads as no value rather than as a row of zeros.
        EXPECT_EQ(file.memoryAtOpen(), std::nullopt);
    }
    SQLiteProbe probe(url);
    EXPECT_EQ(probe.value("PRAGMA user_version"), "1");
    EXPECT_EQ(probe.value("PRAGMA journal_mode"), "wal");
    // SQLite keeps each CREATE text without its "IF NOT EXISTS".
    auto stored = [](std::string text) {
        // 14 is the length of " IF NOT EXISTS" with its leading space, so "CREATE TABLE IF NOT
        // EXISTS line" becomes "CREATE TABLE line". A text without the phrase makes replace throw
        // std::out_of_range.
        return text.replace(text.find(" IF NOT EXISTS"), 14, "");
    };
    // Ordering by rowid gives the order of creation, so this checks the sequence of the statements
    // as well as their text.
    EXPECT_THAT(
        probe.rows("SELECT sql FROM sqlite_master ORDER BY rowid"),
        ElementsAre(
            stored(BookStatements::createLine), stored(BookStatements::createLineUnsent),
            stored(BookStatements::createLineTracker), stored(BookStatements::createJournalMemory),
            stored(BookStatements::createDeviceEntry), stored(BookStatements::createWriterMark)));

    // Opening a book again writes nothing into it.
    auto dataVersion = probe.value("PRAGMA data_version");
    BookFile again(url);
    EXPECT_EQ(again.open(), BookFile::Opening::opened);
    EXPECT_FALSE(again.isNew());
    // data_version changes for a connection when another one commits to the file. The two values
    // can be compared only because the same probe, still open, reads both.
    EXPECT_EQ(probe.value("PRAGMA data_version"), dataVersion);
    EXPECT_EQ(probe.rows("SELECT sql FROM sqlite_master").size(), 6u);
}

TEST_F(BookFileTest, NewerSchemaIsUsedAfterADiagnostic) {
    {
        BookFile file(url);
        file.open();
    }
    // The probe is a temporary and is gone at the end of this statement, before the file is opened
    // again.
    SQLiteProbe(url).run("PRAGMA user_version = 5");
    DiagnosticLines diagnostics;
    BookFile file(url);
    EXPECT_EQ(file.open(), BookFile::Opening::opened);
    EXPECT_THAT(diagnostics.lines, ElementsAre("BookDatabase: schema 5 is newer than 1"));
    // execute returns the number of changed rows; 1 shows that a book with a newer schema still
    // takes writes.
    EXPECT_EQ(file.execute(BookStatements::insertBook, {"{}", "contacts", "c1"}), 1);
}

TEST_F(BookFileTest, GarbageIsSetAsideWithItsCompanions) {
    // These bytes lack the header that every SQLite database starts with, so the file is refused
    // as a whole.
    writeFile(url, std::string(4096, 'x'));
    writeFile(url.string() + "-wal", "wal bytes");
    writeFile(url.string() + "-shm", "shm bytes");
    DiagnosticLines diagnostics;
    BookFile file(url);
    EXPECT_EQ(file.open(), BookFile::Opening::damaged);
    // Damage takes two steps: open() only reports it, and the file stays where it is until the
    // caller hands damage() to this call. A foreign file, in the test below, is set aside within
    // open() itself.
    EXPECT_EQ(file.setAsideKeepingWhatReads(file.damage()).first, BookFile::Opening::rebuilt);
    EXPECT_THAT(diagnostics.lines, Contains(StartsWith("BookDatabase: set aside, file is not a "
                                                       "database")));
    EXPECT_TRUE(file.isNew());
    EXPECT_TRUE(file.isOpen());

    auto names = folderNames();
    std::vector<std::string> setAside;
    for (const auto& name : names)
        if (name.find(".unreadable-") != std::string::npos)
            setAside.push_back(name);
    // The new book may have companions of its own by now; filtering on the marker keeps them out
    // of the count.
    ASSERT_EQ(setAside.size(), 3u);
    EXPECT_THAT(
        setAside[0],
        ::testing::MatchesRegex(
            R"(book\.unreadable-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]-[0-9][0-9]-[0-9][0-9]Z\.sqlite)"));
    // The suffix follows the whole new name, ".sqlite" included, so SQLite still pairs the moved
    // file with its -wal.
    EXPECT_EQ(setAside[1], setAside[0] + "-shm");
    EXPECT_EQ(setAside[2], setAside[0] + "-wal");
    EXPECT_EQ(readFile(url.parent_path() / setAside[0]), std::string(4096, 'x'));
    EXPECT_EQ(readFile(url.parent_path() / setAside[2]), "wal bytes");
    EXPECT_EQ(SQLiteProbe(url).value("PRAGMA user_version"), "1");
    // Where the book went is told once.
    EXPECT_EQ(file.takeSetAsideFile(), url.parent_path() / setAside[0]);
    EXPECT_EQ(file.takeSetAsideFile(), std::nullopt);
}

// Another program's SQLite file where the book belongs is not a book: it goes aside
// byte for byte and the program gets a new book.
TEST_F(BookFileTest, ForeignSQLiteFileIsSetAsideUnchanged) {
    // userVersion is the version setUp leaves in the file, expected again in the diagnostic;
    // SQLite's default is 0. The later cases come closer and closer to a book: table names without
    // the version, then names and version with an extra column, are still not enough.
    struct Case {
        const char* name;
        const char* setUp;
        const char* userVersion;
    } cases[] = {
        {"another program's tables",
         "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('kept')", "0"},
        {"its own user_version",
         "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('kept');"
         "PRAGMA user_version = 7",
         "7"},
        {"in WAL mode",
         "PRAGMA journal_mode = WAL; CREATE TABLE notes (body TEXT);"
         "INSERT INTO notes VALUES ('kept')",
         "0"},
        {"a line table but no journal memory",
         "CREATE TABLE line (tbl, id); INSERT INTO line VALUES ('a', 'b');"
         "PRAGMA user_version = 1",
         "1"},
        {"a table named line at user_version 0",
         "CREATE TABLE line (body TEXT); INSERT INTO line VALUES ('kept')", "0"},
        {"a book's table names at user_version 0",
         "CREATE TABLE line (tbl, id); CREATE TABLE journal_memory (only);"
         "INSERT INTO line VALUES ('a', 'b')",
         "0"},
        {"a book's table names with other columns",
         "CREATE TABLE line (tbl, id, body); CREATE TABLE journal_memory (only, body);"
         "INSERT INTO line VALUES ('a', 'b', 'kept'); PRAGMA user_version = 1",
         "1"},
    };
    auto fileHash = [](const std::filesystem::path& path) {
        return std::hash<std::string>{}(readFile(path));
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(temp.path() / "Norvalle");
        std::filesystem::create_directories(temp.path() / "Norvalle/other");
        auto made = temp / "Norvalle/other/made.sqlite";
        // SQLite takes a file of zero length for an empty database, so setUp starts from nothing.
        writeFile(made, "");
        {
            SQLiteProbe other(made);
            other.run(c.setUp);
            // Copied while the other program has it open: in WAL mode its last writes
            // are still in its -wal file only.
            for (std::string suffix : {"", "-wal"})
                if (std::filesystem::exists(made.string() + suffix))
                    std::filesystem::copy_file(made.string() + suffix, url.string() + suffix);
        }
        std::filesystem::remove_all(made.parent_path());
        // Taken before open() moves the files. Most cases have no -wal; for them both hashes come
        // from the same read of a missing file.
        auto original = fileHash(url), originalWAL = fileHash(url.string() + "-wal");

        DiagnosticLines diagnostics;
        BookFile file(url);
        EXPECT_EQ(file.open(), BookFile::Opening::rebuilt) << c.name;
        EXPECT_THAT(diagnostics.lines,
                    ElementsAre("BookDatabase: set aside, it holds something other than a book "
                                "(user_version " +
                                std::string(c.userVersion) + ")"))
            << c.name;
        EXPECT_TRUE(file.isNew()) << c.name;
        // One line written here and counted at the end of the round shows that the new book works
        // in the old one's place.
        file.execute(BookStatements::insertBook, {"{}", "contacts", "c1"});

        std::vector<std::string> setAside;
        // Requiring the name to end in ".sqlite" leaves out a -wal or -shm that was set aside with
        // it.
        for (const auto& name : folderNames())
            if (name.find(".unreadable-") != std::string::npos && name.ends_with(".sqlite"))
                setAside.push_back(name);
        ASSERT_EQ(setAside.size(), 1u) << c.name;
        auto aside = url.parent_path() / setAside[0];
        EXPECT_EQ(fileHash(aside), original) << c.name;
        EXPECT_EQ(fileHash(aside.string() + "-wal"), originalWAL) << c.name;
        EXPECT_EQ(SQLiteProbe(url).value("SELECT count(*) FROM line"), "1") << c.name;
    }
}

TEST_F(BookFileTest, TwoSetAsidesInOneSecondKeepBoth) {
    BookFile file(url);
    ASSERT_EQ(file.open(), BookFile::Opening::opened);
    DiagnosticLines diagnostics;
    // Set-aside names carry a time in whole seconds, and three quick rounds usually share one, so
    // the names must differ by something more. Each call leaves a new book for the next round to
    // set aside.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(file.setAside("test " + std::to_string(i)), BookFile::Opening::rebuilt);
    int kept = 0;
    for (const auto& name : folderNames())
        kept += name.ends_with(".sqlite") && name.find(".unreadable-") != std::string::npos;
    EXPECT_EQ(kept, 3);
}

// SQLite reports some failed reads as a malformed image. Damage is taken as the
// file's only where the file's quick check finds it; otherwise it was a read of the
// disk that failed, and the failure is the disk's input or output error.
TEST_F(BookFileTest, DamageIsTheFilesOnlyWhereItsQuickCheckFindsIt) {
    const BookFailure malformed(SQLITE_CORRUPT, "database disk image is malformed");
    const BookFailure full(SQLITE_FULL, "database or disk is full");
    {
        BookFile file(url);
        ASSERT_EQ(file.open(), BookFile::Opening::opened);
        const BookFailure checked = file.checkedAgainstFile(malformed);
        EXPECT_FALSE(checked.isDamage()) << "a whole file: a read failed";
        // The low byte of an extended SQLite code is its primary code: SQLITE_IOERR_READ is 266,
        // and 266 & 0xFF is 10, SQLITE_IOERR.
        EXPECT_EQ(checked.code & 0xFF, SQLITE_IOERR);
        EXPECT_THAT(checked.message, HasSubstr("database disk image is malformed"));
        EXPECT_EQ(file.checkedAgainstFile(full).code, SQLITE_FULL) << "other failures as given";
    }
    // The file's first page survives; its schema's pages do not.
    const std::string whole = readFile(url);
    // The first 100 bytes are SQLite's database header, so the file still passes for a database of
    // the same size while everything after them is overwritten.
    writeFile(url, whole.substr(0, 100) + std::string(whole.size() - 100, '\x5a'));
    // The check needs no earlier open() on this object.
    BookFile damaged(url);
    EXPECT_TRUE(damaged.checkedAgainstFile(malformed).isDamage()) << "a damaged file";
}

TEST_F(BookFileTest, OtherFailureLeavesTheFileInPlaceUntilItOpens) {
    // A folder where the book should be: SQLite cannot open it, and it is no damage.
    std::filesystem::create_directories(url);
    writeFile(url / "keep", "user data");
    DiagnosticLines diagnostics;
    BookFile file(url);
    EXPECT_EQ(file.open(), BookFile::Opening::unavailable);
    EXPECT_THAT(diagnostics.lines, ElementsAre(StartsWith("BookDatabase: left in place, ")));
    EXPECT_FALSE(file.isOpen());
    ASSERT_TRUE(file.unavailable());
    // Must be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(file.unavailableFault());
    EXPECT_EQ(file.unavailableFault()->folder, url.parent_path());
    EXPECT_EQ(file.takeSetAsideFile(), std::nullopt) << "nothing was set aside";
    EXPECT_EQ(folderNames(), std::vector<std::string>{"book.sqlite"});
    EXPECT_EQ(readFile(url / "keep"), "user data");
    EXPECT_THROW(file.execute(BookStatements::begin), BookFailure);

    std::filesystem::remove_all(url);
    // The same object recovers once the obstacle is gone, and a successful open() clears the
    // earlier fault.
    EXPECT_EQ(file.open(), BookFile::Opening::opened);
    EXPECT_TRUE(file.isNew());
    EXPECT_EQ(file.unavailableFault(), std::nullopt);
}

TEST_F(BookFileTest, FailureTextsNameTheStatement) {
    BookFile file(url);
    file.open();
    // Values follow the statement's column order: account, tracker, alive, tbl, id. std::nullopt
    // stands for a null tracker.
    file.execute(BookStatements::insertAccount, {"{}", std::nullopt, "1", "contacts", "c1"});
    try {
        file.execute(BookStatements::insertAccount, {"{}", std::nullopt, "1", "contacts", "c1"});
        FAIL() << "a second insert of one key must fail";
    } catch (const BookFailure& failure) {
        EXPECT_EQ(failure.code & 0xFF, 19); // SQLITE_CONSTRAINT
        // The message ends with the statement in brackets, here cut after 60 characters at "VALUES
        // (", and the last bracket closes the quotation.
        EXPECT_THAT(
            failure.message,
            ::testing::EndsWith(" (INSERT INTO line (account, tracker, alive, tbl, id) VALUES ()"));
    }
    BookFile closed(temp / "never.sqlite");
    try {
        closed.execute(BookStatements::begin);
        FAIL();
    } catch (const BookFailure& failure) {
        // 21 is SQLITE_MISUSE, given here with the class's own text because no database was ever
        // opened.
        EXPECT_EQ(failure.code, 21);
        EXPECT_EQ(failure.message, "no base");
    }
}

TEST_F(BookFileTest, MemoryRowRoundTripAndItsTexts) {
    BookFile file(url);
    file.open();
    BookMemoryRow row{7, 12, 3, 2, {12, 4, 9}, true, "server/anne@example.org"};
    file.writeMemoryRow(row);
    // The second write replaces the first: the query below still finds one row.
    file.writeMemoryRow(row);
    SQLiteProbe probe(url);
    // The leading 1 is the table's own first column; the row's seven fields follow. The skipped
    // numbers come from a std::set, so {12, 4, 9} is stored as [4,9,12], and true is stored as 1.
    EXPECT_THAT(probe.rows("SELECT * FROM journal_memory"),
                ElementsAre("1|7|12|3|2|[4,9,12]|1|server/anne@example.org"));
    EXPECT_EQ(file.open(), BookFile::Opening::opened);
    EXPECT_EQ(file.memoryAtOpen(), row);

    probe.run("UPDATE journal_memory SET skipped = 'oops', send_mass_deletion = 0");
    file.open();
    // A skipped text that is no list reads as an empty set and does not cost the rest of the row.
    EXPECT_EQ(file.memoryAtOpen()->skipped, std::set<std::int64_t>{});
    EXPECT_FALSE(file.memoryAtOpen()->sendMassDeletion);
}

TEST_F(BookFileTest, TransactionRollsBackOnFailure) {
    BookFile file(url);
    file.open();
    // The second insert repeats the key and fails. The first had succeeded, so the count of 0
    // below proves the rollback, and the failure still reaches the caller.
    EXPECT_THROW(file.transaction([&] {
        file.execute(BookStatements::insertBook, {"{}", "contacts", "c1"});
        file.execute(BookStatements::insertBook, {"{}", "contacts", "c1"});
    }),
                 BookFailure);
    EXPECT_EQ(SQLiteProbe(url).value("SELECT count(*) FROM line"), "0");
    // Would fail if the rolled back transaction had been left open.
    file.transaction([&] { file.execute(BookStatements::insertBook, {"{}", "contacts", "c1"}); });
    EXPECT_EQ(file.readLines(BookFile::Column::book),
              (std::unordered_map<std::string, std::string>{{"contacts/c1", "{}"}}));
}

// Each statement is prepared once and lent for one use at a time: a use starts from
// its first row, with only the values it binds.
TEST_F(BookFileTest, KeptStatementsStartEachUseAfresh) {
    BookFile file(url);
    file.open();
    for (auto id : {"c1", "c2", "c3"})
        file.execute(BookStatements::insertBook, {"{}", "contacts", id});

    // A visit that stops the read part-way leaves no read behind.
    for (int round = 0; round < 2; ++round) {
        int seen = 0;
        EXPECT_THROW(file.forEachLine(BookFile::Column::book,
                                      [&](std::string_view, std::string_view) {
                                          ++seen;
                                          throw std::runtime_error("stop");
                                      }),
                     std::runtime_error);
        // Seeing 1 in the second round too shows that the read began again at the first row.
        EXPECT_EQ(seen, 1);
    }
    EXPECT_EQ(file.readLines(BookFile::Column::book).size(), 3u);
    // Deleted from outside on purpose: a read left open would hold the book to its old WAL
    // snapshot, and the next count would still be 3.
    SQLiteProbe(url).run("DELETE FROM line WHERE id = 'c3'");
    EXPECT_EQ(file.readLines(BookFile::Column::book).size(), 2u);

    // Values bound by one use do not carry over into the next.
    EXPECT_EQ(file.execute(BookStatements::updateBook, {"{\"a\":1}", "contacts", "c1"}), 1);
    // Only the first of three values is given. The unbound key parts are null and match no row,
    // hence 0; had "contacts" and "c1" stayed bound, this would change c1 and return 1.
    EXPECT_EQ(file.execute(BookStatements::updateBook, {"{\"a\":2}"}), 0);
    EXPECT_EQ(file.readLines(BookFile::Column::book).at("contacts/c1"), "{\"a\":1}");
}

TEST(BookLineKey, SplitsAtTheFirstSlash) {
    // An id may contain slashes itself, so only the first one separates table from id.
    EXPECT_EQ(splitLineKey("settings/a/b"),
              std::make_pair(std::string_view("settings"), std::string_view("a/b")));
    // A key that ends at its slash gives an empty id, not a failure.
    EXPECT_EQ(splitLineKey("contacts/"),
              std::make_pair(std::string_view("contacts"), std::string_view("")));
}

} // namespace
} // namespace norvalle
