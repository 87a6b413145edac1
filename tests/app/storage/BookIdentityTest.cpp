// What a person's tools do to an open book's files, told apart by what the files hold: a new
// time, a reader, a checkpoint of another connection or the same bytes copied anew leave the
// book this copy's, and its next write lands in the book at the path; a backup's log copied
// over the running one is another book. Whatever stands at the path, the changes this copy
// saved there are kept aside and come back at the next start.
#include "app/storage/BookDatabase.hpp"
#include "app/storage/BookLock.hpp"
#include "app/storage/BookWriterMark.hpp"
#include "app/storage/StateStore.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace norvalle {
namespace {

using namespace fixtures;
using ::testing::HasSubstr;
using ::testing::Not;

GlobalState savedState() {
    GlobalState state;
    putContact(state, "c1", "Anne");
    putSetting(state, "theme", "dark");
    return state;
}

GlobalState withBea(GlobalState state) {
    putContact(state, "c2", "Bea");
    return state;
}

// Copies `from` to `to` as a backup tool restoring a file does: a new file, renamed over.
void copyAnew(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto fresh = to.string() + ".tmp";
    std::ofstream(fresh, std::ios::binary | std::ios::trunc) << readFile(from);
    std::filesystem::rename(fresh, to);
}

// Writes `bytes` over the file at `path` in place, as `cp` onto an existing file does.
void writeInPlace(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class BookIdentityTest : public ::testing::Test {
public:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        ASSERT_EQ(holdBookLock(folder).outcome(), BookLock::Outcome::locked);
    }
    void TearDown() override { releaseBookLock(); }

    TempFolder temp;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path url = folder / "book.sqlite";
    std::filesystem::path log = folder / "book.sqlite-wal";
};

TEST_F(BookIdentityTest, OrdinaryToolsLeaveTheBookThisCopysAndTheNextWriteLands) {
    struct Case {
        const char* name;
        std::function<void(BookIdentityTest&)> touch;
    };
    const Case cases[] = {
        {"touch",
         [](BookIdentityTest& t) {
             ASSERT_EQ(::utimensat(AT_FDCWD, t.url.c_str(), nullptr, 0), 0);
         }},
        {"touch -a",
         [](BookIdentityTest& t) {
             const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
             ASSERT_EQ(::utimensat(AT_FDCWD, t.url.c_str(), times, 0), 0);
         }},
        {"chmod", [](BookIdentityTest& t) { ASSERT_EQ(::chmod(t.url.c_str(), 0640), 0); }},
        {"an extended attribute",
         [](BookIdentityTest& t) {
             // Some file systems (tmpfs without user xattrs) refuse it: the time is what counts.
             if (::setxattr(t.url.c_str(), "user.backup", "1", 1, 0) != 0)
                 ::utimensat(AT_FDCWD, t.url.c_str(), nullptr, 0);
         }},
        {"a reader", [](BookIdentityTest& t) { SQLiteProbe(t.url).rows("SELECT * FROM line"); }},
        {"a checkpoint of another connection",
         [](BookIdentityTest& t) { SQLiteProbe(t.url).run("PRAGMA wal_checkpoint"); }},
        {"a checkpoint that empties the log",
         [](BookIdentityTest& t) { SQLiteProbe(t.url).run("PRAGMA wal_checkpoint(TRUNCATE)"); }},
        {"a backup to elsewhere",
         [](BookIdentityTest& t) {
             SQLiteProbe(t.url).run("VACUUM INTO '" + (t.temp / "backup.sqlite").string() + "'");
         }},
        {"the same bytes copied anew (rsync -a -I)",
         [](BookIdentityTest& t) {
             for (const auto* suffix : {"", "-wal", "-shm"})
                 copyAnew(t.url.string() + suffix, t.url.string() + suffix);
         }},
        {"the same bytes written in place with new times (cp -a of a fresh backup)",
         [](BookIdentityTest& t) {
             const auto book = readFile(t.url), wal = readFile(t.log);
             writeInPlace(t.url, book);
             writeInPlace(t.log, wal);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(url.string() + suffix);
        DiagnosticLines diagnostics;
        {
            BookDatabase book(url);
            book.sync([](BookDatabase& db) { db.loadBook(); });
            ASSERT_TRUE(book.sync([](BookDatabase& db) { return db.storeBook(savedState()); }));
            // A second commit, so that the log holds a commit the file does not.
            auto second = savedState();
            putSetting(second, "week", "monday");
            ASSERT_TRUE(book.sync([&](BookDatabase& db) { return db.storeBook(second); }));
            c.touch(*this);
            EXPECT_TRUE(book.sync([&](BookDatabase& db) { return db.storeBook(withBea(second)); }));
            EXPECT_FALSE(book.sync([](BookDatabase& db) { return db.unwritten().holdsChanges(); }));
        }
        EXPECT_THAT(diagnostics.lines, Not(::testing::Contains(HasSubstr("write failed"))));
        EXPECT_THAT(namesIn(folder), Not(::testing::Contains(HasSubstr(".kept-"))));
        auto expected = savedState();
        putSetting(expected, "week", "monday");
        BookDatabase reopened(url);
        EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), withBea(expected));
    }
}

// A backup of the folder copied back over the running one rewrites the log in place with an
// older one: the book at the path is the backup's, whose bytes stay as they are.
TEST_F(BookIdentityTest, ABackupsLogCopiedOverTheRunningOneIsAnotherBook) {
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    ASSERT_TRUE(book.sync([](BookDatabase& db) { return db.storeBook(savedState()); }));
    const auto bookBytes = readFile(url), logBytes = readFile(log);
    auto later = savedState();
    putSetting(later, "week", "monday");
    ASSERT_TRUE(book.sync([&](BookDatabase& db) { return db.storeBook(later); }));
    writeInPlace(url, bookBytes);
    writeInPlace(log, logBytes);
    EXPECT_FALSE(book.sync([&](BookDatabase& db) { return db.storeBook(withBea(later)); }));
    const auto unwritten = book.sync([](BookDatabase& db) { return db.unwritten(); });
    ASSERT_TRUE(unwritten.failure);
    EXPECT_EQ(unwritten.failure->obstacle, BookFailure::Obstacle::filesReplaced);
    EXPECT_EQ(readFile(log), logBytes) << "the backup's log is the book's at the path";
}

// The run's changes live on when another book takes the path: kept aside at once, with
// those it had saved, named as such, and brought back into the book at the next start.
TEST_F(BookIdentityTest, ChangesSavedIntoALostBookAreKeptAsideAndComeBackAtTheNextStart) {
    const auto other = temp / "other.sqlite";
    {
        BookDatabase otherBook(other);
        otherBook.sync([](BookDatabase& db) { db.loadBook(); });
        GlobalState state;
        putContact(state, "o1", "Odile");
        ASSERT_TRUE(otherBook.sync([&](BookDatabase& db) { return db.storeBook(state); }));
    }
    const auto otherBytes = readFile(other);
    MemoryDefaults defaults;
    writeFile(temp / "machine-id", "machine-one\n");
    {
        StateStore store(defaults, folder, temp / "machine-id");
        store.load();
        ASSERT_TRUE(
            store.database.sync([](BookDatabase& db) { return db.storeBook(savedState()); }));
        std::filesystem::rename(other, url);
        // A change of lines alone, as a change in the window hands it.
        const auto bea = withBea(savedState());
        store.database.saveChanges(restricted(bea, std::set<std::string>{"contacts/c2"}),
                                   {"contacts/c2"});
        const auto unwritten = store.database.sync([](BookDatabase& db) { return db.unwritten(); });
        ASSERT_TRUE(unwritten.keptFile);
        std::set<std::string> every;
        for (const auto& [key, line] : bookLines(withBea(savedState())))
            every.insert(key);
        EXPECT_EQ(unwritten.keptAside, every) << "saved ones included";
        EXPECT_EQ(readFile(url), otherBytes) << "the book at the path keeps every byte";
    }
    EXPECT_EQ(readFile(url), otherBytes);

    StateStore next(defaults, folder, temp / "machine-id");
    const auto loaded = next.load();
    ASSERT_TRUE(loaded);
    auto expected = withBea(savedState());
    putContact(expected, "o1", "Odile");
    EXPECT_EQ(*loaded, expected);
    const auto back = next.takeBroughtBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lines, 3u);
    EXPECT_FALSE(next.takeBroughtBack()) << "told once";
    EXPECT_THAT(namesIn(folder), Not(::testing::Contains(HasSubstr(".kept-"))));
    BookDatabase reopened(url);
    EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), expected);
}

// The log never holds a whole run: the first commit takes the writer's mark into the file,
// and a checkpoint that a reader blocks leaves the commits in the log until it lets go.
TEST_F(BookIdentityTest, TheLogGoesIntoTheFileAndAReaderOnlyDelaysIt) {
    BookFile file(url);
    ASSERT_EQ(file.open(), BookFile::Opening::opened);
    EXPECT_EQ(BookFileMark::read(url).reading, BookFileMark::Reading::marked);
    SQLiteProbe reader(url);
    reader.run("BEGIN");
    reader.rows("SELECT * FROM line");
    file.transaction([&] { file.writeMemoryRow({}); });
    EXPECT_EQ(file.checkpoint(), BookFile::Checkpoint::blocked);
    const auto before = BookFileMark::read(url).mark;
    reader.run("COMMIT");
    EXPECT_EQ(file.checkpoint(), BookFile::Checkpoint::done);
    const auto after = BookFileMark::read(url).mark;
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->commit, before->commit + 1);
}

} // namespace
} // namespace norvalle
