// The book's files changed under an open book by another program: a valid book moved or
// copied over it, a link put in its place, its folder renamed or replaced, its lock file
// removed and taken by another. The write that comes next leaves every other file byte for
// byte as it is, fails with a failure of its own kind, which sets nothing aside, and
// closing the book writes nothing either: the book then opened at the path is the other.
#include "app/storage/BookDatabase.hpp"
#include "app/storage/BookLock.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace fixtures;
using Obstacle = BookFailure::Obstacle;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

GlobalState heldState() {
    GlobalState state;
    putContact(state, "c1", "Anne");
    putSetting(state, "theme", "dark");
    return state;
}

GlobalState otherState() {
    GlobalState state;
    putContact(state, "o1", "Odile");
    putContact(state, "o2", "Oscar");
    return state;
}

// A valid book written and closed at `path`: its log is in the file.
void writeClosedBook(const std::filesystem::path& path, const GlobalState& state) {
    BookDatabase book(path);
    book.sync([&](BookDatabase& db) {
        db.loadBook();
        db.storeBook(state);
    });
}

// Another process that holds the lock file at `path` until it is ended.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& path) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
            const char done = descriptor >= 0 && ::flock(descriptor, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &done, 1);
            ::pause();
            ::_exit(0);
        }
        char done = 'n';
        ::close(ready[1]);
        EXPECT_EQ(::read(ready[0], &done, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(done, 'y');
    }
    ~LockHolder() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_;
};

class BookFilesReplacedTest : public ::testing::Test {
public:
    void TearDown() override { releaseBookLock(); }

    TempFolder temp;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path url = folder / "book.sqlite";
    std::filesystem::path elsewhere = temp / "other.sqlite";
};

TEST_F(BookFilesReplacedTest, AWriteAfterTheFilesChangedWritesNothingAnywhere) {
    struct Case {
        const char* name;
        // Changes the files under the open book; returns the file the other program left
        // where the book's changes must not land.
        std::function<std::filesystem::path(BookFilesReplacedTest&)> change;
        Obstacle obstacle;
    };
    const auto copyOver = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        std::ofstream(to, std::ios::binary | std::ios::trunc) << readFile(from);
    };
    std::optional<LockHolder> holder;
    int otherDescriptor = -1;
    const Case cases[] = {
        {"moved over",
         [](BookFilesReplacedTest& t) {
             std::filesystem::rename(t.elsewhere, t.url);
             return t.url;
         },
         Obstacle::filesReplaced},
        {"copied over in place",
         [&](BookFilesReplacedTest& t) {
             copyOver(t.elsewhere, t.url);
             return t.url;
         },
         Obstacle::filesReplaced},
        {"a link in its place",
         [](BookFilesReplacedTest& t) {
             std::filesystem::remove(t.url);
             std::filesystem::create_symlink(t.elsewhere, t.url);
             return t.elsewhere;
         },
         Obstacle::filesReplaced},
        {"folder renamed",
         [](BookFilesReplacedTest& t) {
             std::filesystem::rename(t.folder, t.temp / "Norvalle.old");
             return t.temp / "Norvalle.old" / "book.sqlite";
         },
         Obstacle::filesReplaced},
        {"folder replaced",
         [](BookFilesReplacedTest& t) {
             std::filesystem::rename(t.folder, t.temp / "Norvalle.old");
             std::filesystem::create_directory(t.folder);
             std::filesystem::rename(t.elsewhere, t.url);
             return t.url;
         },
         Obstacle::filesReplaced},
        {"lock removed and taken by another process",
         [&](BookFilesReplacedTest& t) {
             std::filesystem::remove(t.folder / "book.lock");
             holder.emplace(t.folder / "book.lock");
             return t.url;
         },
         Obstacle::lockTaken},
        {"lock removed and taken by another open file",
         [&](BookFilesReplacedTest& t) {
             std::filesystem::remove(t.folder / "book.lock");
             otherDescriptor = ::open((t.folder / "book.lock").c_str(), O_RDWR | O_CREAT, 0600);
             EXPECT_EQ(::flock(otherDescriptor, LOCK_EX | LOCK_NB), 0);
             return t.url;
         },
         Obstacle::lockTaken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(temp / "Norvalle.old");
        writeClosedBook(elsewhere, otherState());
        ASSERT_EQ(holdBookLock(folder).outcome(), BookLock::Outcome::locked);
        std::optional<BookFailure> failure;
        std::filesystem::path other;
        std::string otherBytes;
        {
            BookDatabase book(url);
            book.setUnwrittenReport(
                [&](const BookDatabase::Unwritten& unwritten) { failure = unwritten.failure; });
            book.sync([](BookDatabase& db) { db.loadBook(); });
            ASSERT_TRUE(book.sync([](BookDatabase& db) { return db.storeBook(heldState()); }));

            other = c.change(*this);
            otherBytes = readFile(other);
            DiagnosticLines diagnostics;
            auto changed = heldState();
            putContact(changed, "c2", "Bea");
            EXPECT_FALSE(book.sync([&](BookDatabase& db) { return db.storeBook(changed); }));
            EXPECT_TRUE(readFile(other) == otherBytes) << "nothing written into the other file";
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->obstacle, c.obstacle);
            EXPECT_FALSE(failure->isDamage());
            EXPECT_EQ(BookFault::of(*failure, folder).cause, c.obstacle == Obstacle::lockTaken
                                                                 ? BookFault::Cause::lockTaken
                                                                 : BookFault::Cause::bookReplaced);
            // Every change the failed writes sent is named, and stays unwritten.
            EXPECT_EQ(book.sync([](BookDatabase& db) { return db.unwritten().keys; }),
                      (std::set<std::string>{"contacts/c2"}));
            EXPECT_FALSE(book.sync([&](BookDatabase& db) { return db.storeBook(changed); }));
            EXPECT_EQ(book.sync([](BookDatabase& db) { return db.takeSetAsideFile(); }),
                      std::nullopt);
        } // closed: no checkpoint into the other file either
        EXPECT_TRUE(readFile(other) == otherBytes) << "the close wrote into the other file";
        for (const auto& name : namesIn(other.parent_path()))
            EXPECT_EQ(name.find(".unreadable-"), std::string::npos) << name;
        holder.reset();
        if (otherDescriptor >= 0)
            ::close(otherDescriptor);
        otherDescriptor = -1;
        releaseBookLock();

        // The book at the path opens as the other program left it, whole.
        EXPECT_EQ(SQLiteProbe(other).value("PRAGMA integrity_check"), "ok");
        const auto expected = c.obstacle == Obstacle::lockTaken ? heldState() : otherState();
        if (std::string(c.name) != "folder renamed") {
            BookDatabase reopened(url);
            EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), expected);
        }
    }
}

// The log the replaced book wrote goes out of the way of the file now at the path, which
// would otherwise take its pages at the next opening; a log that came with the file in its
// place is that file's own and stays.
TEST_F(BookFilesReplacedTest, TheReplacedBooksLogIsMovedAsideAndAMovedInLogStays) {
    for (bool withOwnLog : {false, true}) {
        SCOPED_TRACE(withOwnLog);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        writeClosedBook(elsewhere, otherState());
        std::string movedInLog;
        {
            BookDatabase book(url);
            book.sync([](BookDatabase& db) { db.loadBook(); });
            ASSERT_TRUE(book.sync([](BookDatabase& db) { return db.storeBook(heldState()); }));
            ASSERT_TRUE(std::filesystem::exists(url.string() + "-wal"));
            std::filesystem::rename(elsewhere, url);
            if (withOwnLog) {
                movedInLog = "a log of the book moved in";
                std::ofstream(temp / "other.sqlite-wal") << movedInLog;
                std::filesystem::rename(temp / "other.sqlite-wal", url.string() + "-wal");
            }
            auto changed = heldState();
            putContact(changed, "c2", "Bea");
            EXPECT_FALSE(book.sync([&](BookDatabase& db) { return db.storeBook(changed); }));
        }
        const auto names = namesIn(folder);
        const auto aside = std::count_if(names.begin(), names.end(), [](const std::string& name) {
            return name.starts_with("book.replaced-") && name.ends_with(".sqlite-wal");
        });
        EXPECT_EQ(aside, withOwnLog ? 0 : 1);
        if (withOwnLog)
            EXPECT_EQ(readFile(url.string() + "-wal"), movedInLog);
        else
            EXPECT_FALSE(std::filesystem::exists(url.string() + "-wal"));
    }
}

// A read that finds pages it cannot read while the book's files were replaced found
// another file's pages: no damage of the book, which is then never set aside.
TEST_F(BookFilesReplacedTest, DamageReadWhileTheFilesWereReplacedIsTheReplacement) {
    std::filesystem::create_directories(folder);
    writeClosedBook(elsewhere, otherState());
    BookFile file(url);
    ASSERT_EQ(file.open(), BookFile::Opening::opened);
    const BookFailure malformed(11, "database disk image is malformed");
    EXPECT_EQ(file.checkedAgainstFile(malformed).obstacle, Obstacle::none)
        << "the book's own pages, whole: a read that failed";
    std::filesystem::rename(elsewhere, url);
    const BookFailure checked = file.checkedAgainstFile(malformed);
    EXPECT_FALSE(checked.isDamage());
    EXPECT_EQ(checked.obstacle, Obstacle::filesReplaced);
}

// A lock file removed that no one takes is made again and locked before the write, which
// lands; a lock file that another program holds keeps this copy from writing until it
// opens the book again under a lock of its own.
TEST_F(BookFilesReplacedTest, ARemovedLockFileIsMadeAgainAndLockedBeforeTheWrite) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(holdBookLock(folder).outcome(), BookLock::Outcome::locked);
    BookDatabase book(url);
    book.sync([](BookDatabase& db) { db.loadBook(); });
    DiagnosticLines diagnostics;
    for (const bool replacedByAFile : {false, true}) {
        std::filesystem::remove(folder / "book.lock");
        if (replacedByAFile)
            std::ofstream(folder / "book.lock") << "4242";
        auto state = heldState();
        putContact(state, "c2", replacedByAFile ? "Bea" : "Carl");
        EXPECT_TRUE(book.sync([&](BookDatabase& db) { return db.storeBook(state); }));
        EXPECT_EQ(BookLockHolder::read(folder).pid, ::getpid()) << replacedByAFile;
        EXPECT_EQ(BookLock::take(folder, std::chrono::milliseconds(0)).outcome(),
                  BookLock::Outcome::heldElsewhere)
            << "the new file is locked";
    }
    EXPECT_THAT(diagnostics.lines,
                ::testing::Each(HasSubstr("lock file was removed or replaced: made again")));
    EXPECT_EQ(diagnostics.lines.size(), 2u);
}

} // namespace
} // namespace norvalle
