#include "app/storage/LeftoverTemporaryFiles.hpp"

#include "app/storage/CheckedFileWrite.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/TempFolder.hpp"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle {
namespace {

// Last changed `secondsAgo` before now; a link itself, not its target.
void changedAgo(const std::filesystem::path& path, std::time_t secondsAgo) {
    const timespec when{std::time(nullptr) - secondsAgo, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The hidden file a write makes is the one a later run takes for its leftover.
thread_local std::string madeName;

ssize_t writeNamingTheFile(int descriptor, const void* bytes, std::size_t count) {
    std::error_code error;
    madeName = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error)
                   .filename()
                   .string();
    return ::write(descriptor, bytes, count);
}

TEST(LeftoverTemporaryFiles, TheNameOfAWritesHiddenFileTellsTheFileItWrites) {
    TempFolder temp;
    auto calls = CheckedFileWrite::Calls::system();
    calls.write = writeNamingTheFile;
    ASSERT_FALSE(CheckedFileWrite::write(temp / "defaults.json", "{}", {}, calls));
    EXPECT_EQ(CheckedFileWrite::writtenNameOf(madeName), "defaults.json") << madeName;

    for (const char* other :
         {".defaults.json", ".defaults.json.tmp", ".defaults.json.Ab12C", ".defaults.json.Ab_2Cd",
          "defaults.json.Ab12Cd", "..Ab12Cd", ".___atomicwrite2k4xq.ics", ".event.icsAb12Cd"})
        EXPECT_EQ(CheckedFileWrite::writtenNameOf(other), std::nullopt) << other;
}

// Only the program's own hidden files go, and only once no write can still be under way.
TEST(LeftoverTemporaryFiles, OnlyOldHiddenFilesOfTheCallersOwnFilesAreRemoved) {
    struct Case {
        const char* name;
        const char* label;
        bool removed;
    };
    const std::time_t old = 3600;
    const std::vector<Case> cases{
        {".defaults.json.Xq3Zk9", "a leftover of the file", true},
        {".defaults.unreadable-20240229T101500Z.json.a0B1c2", "a leftover of a kept file", true},
        {".notes.json.Xq3Zk9", "another program's file of the same shape", false},
        {".defaults.json.Xq3Z", "a shorter suffix", false},
        {".defaults.json.swp", "an editor's swap file", false},
        {".hidden", "the user's own hidden file", false},
        {"defaults.json", "the file itself", false},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        writeFile(temp / c.name, "x");
        changedAgo(temp / c.name, old);
    }
    // A write under way changes its file as it goes; a folder or a link of the shape is
    // not a file the program left.
    writeFile(temp / ".defaults.json.Fresh1", "x");
    std::filesystem::create_directory(temp / ".defaults.json.Folder");
    changedAgo(temp / ".defaults.json.Folder", old);
    writeFile(temp / "target", "x");
    std::filesystem::create_symlink("target", temp / ".defaults.json.Linked");
    changedAgo(temp / ".defaults.json.Linked", old);

    auto isOwn = [](std::string_view name) {
        return name == "defaults.json" || name.starts_with("defaults.unreadable-");
    };
    EXPECT_EQ(LeftoverTemporaryFiles::remove(temp.path(), isOwn), 2u);
    auto left = namesIn(temp.path());
    for (const auto& c : cases)
        EXPECT_EQ(std::count(left.begin(), left.end(), c.name), c.removed ? 0 : 1) << c.label;
    for (const char* kept :
         {".defaults.json.Fresh1", ".defaults.json.Folder", ".defaults.json.Linked", "target"})
        EXPECT_EQ(std::count(left.begin(), left.end(), kept), 1) << kept;
    EXPECT_EQ(LeftoverTemporaryFiles::remove(temp / "missing", isOwn), 0u);
}

} // namespace
} // namespace norvalle
