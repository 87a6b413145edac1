/*
 * Runs WholeFile::read with a limit of 16 bytes over a table of paths and checks how each one is
 * sorted: read, absent, refused or unreadable. Each row carries a function that puts something at
 * its path, and the loop then reads that path and compares the outcome and the text that goes with
 * it. Several rows link into /proc and /dev, so the table needs a Linux system.
 */
#include "app/storage/WholeFile.hpp"

#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace norvalle {
namespace {

using Outcome = WholeFile::Outcome;

TEST(WholeFile, ReadsOnlySmallRegularFiles) {
    TempFolder temp;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        Outcome outcome;
        // The expected bytes when the outcome is read, else the expected problem text. An absent
        // row holds "", so a missing file must not report a problem.
        std::string bytesOrProblem;
    } cases[] = {
        {"a file", [](const auto& path) { writeFile(path, "0123456789"); }, Outcome::read,
         "0123456789"},
        {"a file at the limit", [](const auto& path) { writeFile(path, std::string(16, 'x')); },
         Outcome::read, std::string(16, 'x')},
        {"an empty file", [](const auto& path) { writeFile(path, ""); }, Outcome::read, ""},
        {"a link to a file",
         [&](const auto& path) {
             writeFile(temp / "target", "linked");
             std::filesystem::create_symlink(temp / "target", path);
         },
         Outcome::read, "linked"},
        {"nothing", [](const auto&) {}, Outcome::absent, ""},
        {"a dangling link",
         [&](const auto& path) { std::filesystem::create_symlink(temp / "gone", path); },
         Outcome::absent, ""},
        {"a file over the limit", [](const auto& path) { writeFile(path, std::string(17, 'x')); },
         Outcome::refused, "it is larger than 16 bytes"},
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         Outcome::refused, "it is not a regular file"},
        {"a link to /dev/zero",
         [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         Outcome::refused, "it is not a regular file"},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         Outcome::refused, "it is not a regular file"},
        {"a path through a file",
         [&](const auto& path) {
             // Because "plain" is a regular file, looking up "inside" beneath it fails with "not a
             // directory" instead of "no such file". Both must count as absent.
             writeFile(temp / "plain", "x");
             std::filesystem::create_symlink(temp / "plain" / "inside", path);
         },
         Outcome::absent, ""},
        // Regular files, empty by their size, that hold bytes when read.
        {"a file longer than its size",
         [](const auto& path) { std::filesystem::create_symlink("/proc/sys/kernel/ostype", path); },
         Outcome::read, "Linux\n"},
        {"a file longer than its size and the limit",
         [](const auto& path) { std::filesystem::create_symlink("/proc/self/status", path); },
         Outcome::refused, "it is larger than 16 bytes"},
        // A regular file, empty by its size, whose first bytes are unmapped memory: it
        // opens but does not read, also for an administrator.
        {"a file that does not read",
         [](const auto& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
         Outcome::unreadable, "it does not read (Input/output error)"},
    };
    int index = 0;
    for (const auto& c : cases) {
        // A fresh name for each row, from case-1 on, so that a link or FIFO left by one row is not
        // in the way of the next.
        auto path = temp / ("case-" + std::to_string(++index));
        c.make(path);
        // The rows with 16 and 17 bytes and the text "larger than 16 bytes" depend on this limit,
        // so change them together.
        auto whole = WholeFile::read(path, 16);
        EXPECT_EQ(whole.outcome, c.outcome) << c.name;
        EXPECT_EQ(c.outcome == Outcome::read ? whole.bytes : whole.problem, c.bytesOrProblem)
            << c.name;
    }
}

} // namespace
} // namespace norvalle
