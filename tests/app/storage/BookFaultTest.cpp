#include "app/storage/BookFault.hpp"

#include "app/storage/BookFile.hpp"
#include "app/storage/BookStatements.hpp"
#include "tests/support/TempFolder.hpp"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace norvalle {
namespace {

using Cause = BookFault::Cause;

// The errno each write into a folder fails with, planted for the thread: a full quota, a
// read-only device or a full disk as write(2) meets them, a failing device as fsync does.
thread_local int plantedWriteErrno = 0;
thread_local int plantedSyncErrno = 0;

ssize_t plantedWrite(int descriptor, const void* bytes, std::size_t count) {
    if (plantedWriteErrno != 0) {
        errno = plantedWriteErrno;
        return -1;
    }
    return ::write(descriptor, bytes, count);
}

int plantedSync(int descriptor) {
    if (plantedSyncErrno != 0) {
        errno = plantedSyncErrno;
        return -1;
    }
    return ::fsync(descriptor);
}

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
    // A folder that takes writes: SQLite's code decides where its errno names nothing.
    TempFolder data;
    for (const auto& c : cases) {
        auto fault = BookFault::of(BookFailure(c.code, "m", c.systemErrno), data.path());
        EXPECT_EQ(fault.cause, c.cause) << c.name;
        EXPECT_EQ(fault.folder, data.path()) << c.name;
    }
    EXPECT_EQ(BookFault::ofErrno(EACCES, "/data").cause, Cause::folderNotWritable);
    EXPECT_EQ(BookFault::ofErrno(EIO, "/data").cause, Cause::inputOutputError);
    EXPECT_EQ(BookFault::ofErrno(ENOENT, "/data").cause, Cause::unreadable);
}

// SQLite keeps no errno for a failed write to its WAL or journal: a full quota or a
// read-only device there reads as an I/O error or a read-only book, and the folder, asked
// with a write of its own, names the cause. The probe leaves nothing behind.
TEST(BookFaultTest, AFailureWhoseErrnoIsLostIsToldByTheFolder) {
    struct Case {
        const char* name;
        int code;
        int systemErrno; // what SQLite kept
        int writeErrno;  // what a write in the folder meets now
        int syncErrno;
        Cause cause;
    } cases[] = {
        {"a full quota under the WAL", SQLITE_IOERR_WRITE, 0, EDQUOT, 0, Cause::quotaFull},
        {"a device made read-only", SQLITE_IOERR_WRITE, 0, EROFS, 0, Cause::readOnlyDevice},
        {"a book opened read-only on a read-only device", SQLITE_READONLY, 0, EROFS, 0,
         Cause::readOnlyDevice},
        {"a journal that cannot be made on a full quota", SQLITE_CANTOPEN, ENOENT, EDQUOT, 0,
         Cause::quotaFull},
        {"a full disk at the sync", SQLITE_IOERR_FSYNC, 0, 0, ENOSPC, Cause::diskFull},
        {"a failing device", SQLITE_IOERR_WRITE, 0, 0, EIO, Cause::inputOutputError},
        {"a folder that takes writes", SQLITE_IOERR_WRITE, 0, 0, 0, Cause::inputOutputError},
        {"a read-only book in a folder that takes writes", SQLITE_READONLY_DBMOVED, 0, 0, 0,
         Cause::folderNotWritable},
        {"an errno kept by SQLite", SQLITE_IOERR_WRITE, EIO, EDQUOT, 0, Cause::inputOutputError},
        {"damage", SQLITE_CORRUPT, 0, EDQUOT, 0, Cause::unreadable},
        {"a full book", SQLITE_FULL, 0, EDQUOT, 0, Cause::diskFull},
    };
    auto calls = CheckedFileWrite::Calls::system();
    calls.write = plantedWrite;
    calls.fsync = plantedSync;
    for (const auto& c : cases) {
        TempFolder data;
        plantedWriteErrno = c.writeErrno;
        plantedSyncErrno = c.syncErrno;
        auto fault = BookFault::of(BookFailure(c.code, "m", c.systemErrno), data.path(), calls);
        plantedWriteErrno = plantedSyncErrno = 0;
        EXPECT_EQ(fault.cause, c.cause) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(data.path())) << c.name;
    }
}

// A device mounted read-only, where the test may mount one.
TEST(BookFaultTest, AReadOnlyMountIsAReadOnlyDevice) {
    TempFolder temp;
    auto disk = temp / "disk";
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
    auto fault = BookFault::of(BookFailure(SQLITE_IOERR_WRITE, "disk I/O error"), disk);
    ::umount2(disk.c_str(), MNT_DETACH);
    EXPECT_EQ(fault.cause, Cause::readOnlyDevice);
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
