#include "app/storage/CheckedFileWrite.hpp"

#include "tests/support/FileSizeLimit.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/TempFolder.hpp"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle {
namespace {

const std::string oldText = "BEGIN:VCALENDAR\r\nold\r\nEND:VCALENDAR\r\n";
const std::string newText(4096, 'n');

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A write that fails as a full disk, a quota or a failing device makes it fail, at the
// call the case names; the calls before it go through.
struct FailingCall {
    std::string name;
    CheckedFileWrite::Calls calls;
    int systemErrno;
};

ssize_t writeNothing(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

// A quota reached half way: the first write takes part of the bytes, the next fails.
ssize_t writeHalfThenFail(int descriptor, const void* bytes, std::size_t count) {
    static thread_local int calls = 0;
    if (++calls % 2 == 0) {
        errno = EDQUOT;
        return -1;
    }
    return ::write(descriptor, bytes, count / 2);
}

// The bytes land in the page cache; only the flush to the device fails.
int fsyncFailing(int) {
    errno = EIO;
    return -1;
}

int closeFailing(int descriptor) {
    ::close(descriptor);
    errno = EIO;
    return -1;
}

ssize_t writeInterrupted(int descriptor, const void* bytes, std::size_t count) {
    static thread_local bool interrupted = false;
    if (!std::exchange(interrupted, true)) {
        errno = EINTR;
        return -1;
    }
    return ::write(descriptor, bytes, std::min<std::size_t>(count, 1000));
}

// The errno the next folder sync fails with; files sync as usual.
thread_local int folderSyncErrno = 0;

int fsyncFailingForFolders(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) && folderSyncErrno != 0) {
        errno = folderSyncErrno;
        return -1;
    }
    return ::fsync(descriptor);
}

TEST(CheckedFileWrite, AFailingStepLeavesTheOldFileAndNoTemporaryFileAndSaysWhy) {
    auto system = CheckedFileWrite::Calls::system();
    for (const FailingCall& c : std::vector<FailingCall>{
             {"write", {writeNothing, system.fsync, system.close}, ENOSPC},
             {"second write", {writeHalfThenFail, system.fsync, system.close}, EDQUOT},
             {"fsync", {system.write, fsyncFailing, system.close}, EIO},
             {"close", {system.write, system.fsync, closeFailing}, EIO},
         }) {
        TempFolder temp;
        writeFile(temp / "event.ics", oldText);
        auto failure = CheckedFileWrite::write(temp / "event.ics", newText, {}, c.calls);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->systemErrno, c.systemErrno) << c.name;
        EXPECT_EQ(failure->problem, std::strerror(c.systemErrno)) << c.name;
        EXPECT_EQ(readFile(temp / "event.ics"), oldText) << c.name;
        EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"event.ics"}) << c.name;
    }
}

TEST(CheckedFileWrite, WritesPastShortWritesAndInterrupts) {
    TempFolder temp;
    auto calls = CheckedFileWrite::Calls::system();
    calls.write = writeInterrupted;
    EXPECT_FALSE(CheckedFileWrite::write(temp / "event.ics", newText, {}, calls));
    EXPECT_EQ(readFile(temp / "event.ics"), newText);
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"event.ics"});
}

// The file size limit makes write(2) itself fail with EFBIG once the file would pass
// it, as a full disk would.
TEST(CheckedFileWrite, AWriteTheKernelRefusesKeepsTheOldFile) {
    TempFolder temp;
    writeFile(temp / "defaults.json", oldText);
    std::optional<CheckedFileWrite::Failure> failure;
    {
        FileSizeLimit limit(1000);
        failure = CheckedFileWrite::write(temp / "defaults.json", newText, {.userOnly = true});
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->systemErrno, EFBIG);
    EXPECT_EQ(readFile(temp / "defaults.json"), oldText);
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"defaults.json"});
}

// A small file system filled by another file; only where the test may mount one.
TEST(CheckedFileWrite, AFullDiskKeepsTheOldFile) {
    TempFolder temp;
    auto disk = temp / "disk";
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
    writeFile(disk / "event.ics", oldText);
    writeFile(disk / "filler", std::string(1024 * 1024, 'f'));
    auto failure = CheckedFileWrite::write(disk / "event.ics", newText);
    auto kept = readFile(disk / "event.ics");
    auto names = namesIn(disk);
    ::umount2(disk.c_str(), MNT_DETACH);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->systemErrno, ENOSPC);
    EXPECT_EQ(kept, oldText);
    EXPECT_EQ(names, (std::vector<std::string>{"event.ics", "filler"}));
}

TEST(CheckedFileWrite, AFileKeepsItsModeAndANewOneTakesTheUmask) {
    TempFolder temp;
    writeFile(temp / "shared.ics", oldText);
    std::filesystem::permissions(temp / "shared.ics", std::filesystem::perms(0640));
    writeFile(temp / "defaults.json", oldText);
    std::filesystem::permissions(temp / "defaults.json", std::filesystem::perms(0644));
    const mode_t mask = ::umask(022);
    EXPECT_FALSE(CheckedFileWrite::write(temp / "shared.ics", newText));
    EXPECT_FALSE(CheckedFileWrite::write(temp / "new.ics", newText));
    EXPECT_FALSE(CheckedFileWrite::write(temp / "defaults.json", newText, {.userOnly = true}));
    ::umask(mask);
    EXPECT_EQ(modeOf(temp / "shared.ics"), 0640u);
    EXPECT_EQ(modeOf(temp / "new.ics"), 0644u);
    EXPECT_EQ(modeOf(temp / "defaults.json"), 0600u);
    for (const char* name : {"shared.ics", "new.ics", "defaults.json"})
        EXPECT_EQ(readFile(temp / name), newText) << name;
}

TEST(CheckedFileWrite, ALinkIsFollowedAndWhatMayNotBeReplacedIsLeft) {
    TempFolder temp;
    writeFile(temp / "kept" / "defaults.json", oldText);
    std::filesystem::create_symlink("kept/defaults.json", temp / "defaults.json");
    std::filesystem::create_symlink("/dev/null", temp / "device");
    std::filesystem::create_directory(temp / "folder");

    EXPECT_FALSE(CheckedFileWrite::write(temp / "defaults.json", newText));
    EXPECT_TRUE(std::filesystem::is_symlink(temp / "defaults.json"));
    EXPECT_EQ(readFile(temp / "kept" / "defaults.json"), newText);
    for (const char* name : {"device", "folder"}) {
        auto failure = CheckedFileWrite::write(temp / name, newText);
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(failure->systemErrno, 0) << name;
        EXPECT_EQ(failure->problem, "it is not a regular file") << name;
    }
    EXPECT_EQ(namesIn(temp.path()),
              (std::vector<std::string>{"defaults.json", "device", "folder", "kept"}));
}

TEST(CheckedFileWrite, AFileThatMustBeNewNeverReplacesOne) {
    TempFolder temp;
    writeFile(temp / "kept.json", oldText);
    auto failure = CheckedFileWrite::write(temp / "kept.json", newText, {.keepsExisting = true});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->systemErrno, EEXIST);
    EXPECT_EQ(readFile(temp / "kept.json"), oldText);
    EXPECT_FALSE(CheckedFileWrite::write(temp / "new.json", newText, {.keepsExisting = true}));
    EXPECT_EQ(readFile(temp / "new.json"), newText);
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"kept.json", "new.json"}));
}

// A write and a removal are done only once their folder is synced; a file system that
// cannot sync a folder at all (EINVAL, as some network and FUSE file systems answer) does
// not make them fail, a device that fails does.
TEST(CheckedFileWrite, TheFolderIsSyncedAndOnlyTheDeviceFailingItFails) {
    auto calls = CheckedFileWrite::Calls::system();
    calls.fsync = fsyncFailingForFolders;
    struct Case {
        const char* name;
        int folderErrno;
        bool fails;
    };
    for (const Case& c : std::vector<Case>{
             {"synced", 0, false},
             {"a file system that does not sync folders", EINVAL, false},
             {"a failing device", EIO, true},
         }) {
        TempFolder temp;
        writeFile(temp / "gone.ics", oldText);
        folderSyncErrno = c.folderErrno;
        auto written = CheckedFileWrite::write(temp / "event.ics", newText, {}, calls);
        auto removed = CheckedFileWrite::removeFile(temp / "gone.ics", calls);
        folderSyncErrno = 0;
        for (const auto& failure : {written, removed}) {
            EXPECT_EQ(failure.has_value(), c.fails) << c.name;
            if (failure) {
                EXPECT_EQ(failure->systemErrno, c.folderErrno) << c.name;
            }
        }
        // Either way the rename and the removal happened: a failed one is made again.
        EXPECT_EQ(readFile(temp / "event.ics"), newText) << c.name;
        EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"event.ics"}) << c.name;
    }
    TempFolder temp;
    auto missing = CheckedFileWrite::removeFile(temp / "missing.ics");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->systemErrno, ENOENT);
}

} // namespace
} // namespace norvalle
