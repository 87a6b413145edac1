#include "app/storage/BookFault.hpp"

#include "app/storage/BookFile.hpp"
#include "app/storage/BookStatements.hpp"
#include "tests/support/TempFolder.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace norvalle {
namespace {

using Cause = BookFault::Cause;

TEST(BookFaultTest, TheCauseComesFromTheErrnoFirstThenFromSQLitesCode) {
    struct Case {
        const char* name;
        int code;
        int systemErrno;
        Cause cause;
    } cases[] = {
        {"a full disk", SQLITE_FULL, 0, Cause::diskFull},
        {"a write error on a full disk", SQLITE_IOERR_WRITE, ENOSPC, Cause::diskFull},
        {"the user's quota", SQLITE_IOERR_FSYNC, EDQUOT, Cause::quotaFull},
        {"a read-only folder", SQLITE_READONLY_DIRECTORY, 0, Cause::folderNotWritable},
        {"a journal that cannot be made", SQLITE_CANTOPEN, EACCES, Cause::folderNotWritable},
        {"a read-only file system", SQLITE_IOERR_WRITE, EROFS, Cause::readOnlyDevice},
        {"a file that refuses", SQLITE_PERM, 0, Cause::folderNotWritable},
        {"a read error", SQLITE_IOERR_READ, EIO, Cause::inputOutputError},
        {"a failing device", SQLITE_IOERR_WRITE, 0, Cause::inputOutputError},
        {"damage", SQLITE_CORRUPT, 0, Cause::unreadable},
        {"no base", 21, 0, Cause::unreadable},
    };
    for (const auto& c : cases) {
        auto fault = BookFault::of(BookFailure(c.code, "m", c.systemErrno), "/data");
        EXPECT_EQ(fault.cause, c.cause) << c.name;
        EXPECT_EQ(fault.folder, "/data") << c.name;
    }
    EXPECT_EQ(BookFault::ofErrno(EACCES, "/data").cause, Cause::folderNotWritable);
    EXPECT_EQ(BookFault::ofErrno(EIO, "/data").cause, Cause::inputOutputError);
    EXPECT_EQ(BookFault::ofErrno(ENOENT, "/data").cause, Cause::unreadable);
}

// The failures a real file gives carry what tells them apart.
TEST(BookFaultTest, ABookThatRunsOutOfPagesIsAFullDisk) {
    TempFolder temp;
    BookFile file(temp / "book.sqlite");
    ASSERT_EQ(file.open(), BookFile::Opening::opened);
    file.execute("PRAGMA max_page_count = 8");
    std::string text(2000, 'x');
    try {
        for (int i = 0; i < 100; ++i)
            file.execute(BookStatements::insertBook, {text, "contacts", std::to_string(i)});
        FAIL() << "the book took 100 lines in 8 pages";
    } catch (const BookFailure& failure) {
        EXPECT_EQ(BookFault::of(failure, temp.path()).cause, Cause::diskFull) << failure.message;
    }
}

} // namespace
} // namespace norvalle
