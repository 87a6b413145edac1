#include "app/storage/BookLock.hpp"

#include "tests/support/TempFolder.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

TEST(BookLock, FirstStartMakesTheFolderAndWritesThePid) {
    TempFolder temp;
    auto folder = temp / "deep/Norvalle";
    writeFile(temp / "old/book.lock", "123456"); // a longer identifier left by an earlier copy
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(temp / "old/book.lock", folder / "book.lock");

    auto lock = BookLock::take(folder);
    ASSERT_EQ(lock.outcome(), BookLock::Outcome::locked);
    EXPECT_EQ(readFile(folder / "book.lock"), std::to_string(::getpid()));
}

TEST(BookLock, ASecondHolderWaitsThenReportsTheFirst) {
    TempFolder temp;
    auto first = BookLock::take(temp.path());
    ASSERT_EQ(first.outcome(), BookLock::Outcome::locked);

    auto started = std::chrono::steady_clock::now();
    auto second = BookLock::take(temp.path(), 300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_EQ(second.outcome(), BookLock::Outcome::heldElsewhere);
    EXPECT_EQ(second.holderPid(), ::getpid());
}

TEST(BookLock, ReleasedLockIsTakenAtTheNextAttempt) {
    TempFolder temp;
    {
        auto first = BookLock::take(temp.path());
        ASSERT_EQ(first.outcome(), BookLock::Outcome::locked);
    }
    EXPECT_EQ(BookLock::take(temp.path(), 0ms).outcome(), BookLock::Outcome::locked);
}

TEST(BookLock, UnusableLockFileLetsStartUpGoOn) {
    TempFolder temp;
    // A link in place of the lock file is not followed.
    writeFile(temp / "elsewhere", "secret");
    std::filesystem::create_symlink(temp / "elsewhere", temp / "book.lock");
    EXPECT_EQ(BookLock::take(temp.path()).outcome(), BookLock::Outcome::unusable);
    EXPECT_EQ(readFile(temp / "elsewhere"), "secret");

    if (::geteuid() != 0) { // root ignores folder permissions
        TempFolder locked;
        std::filesystem::permissions(locked.path(), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
        EXPECT_EQ(BookLock::take(locked.path()).outcome(), BookLock::Outcome::unusable);
    }
}

TEST(BookLock, HolderPidIsReadOnlyFromADecimalNumber) {
    struct Case {
        std::string content;
        std::optional<std::int32_t> pid;
    } cases[] = {
        {"4321", 4321},
        {"+17", 17},
        {"-5", -5},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {" 12", std::nullopt},
        {"12\n", std::nullopt},
        {"+-5", std::nullopt},
        {"+", std::nullopt},
        {"2147483648", std::nullopt},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        writeFile(temp / "book.lock", c.content);
        int descriptor = ::open((temp / "book.lock").c_str(), O_RDONLY);
        EXPECT_EQ(readBookLockPid(descriptor), c.pid) << c.content;
        ::close(descriptor);
    }
}

TEST(BookLock, SecondProcessHandsOverAndExitsWithStatusZero) {
    TempFolder temp;
    auto first = BookLock::take(temp.path());
    ASSERT_EQ(first.outcome(), BookLock::Outcome::locked);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        acquireBookLock(
            temp.path(),
            [&](std::optional<std::int32_t> pid) {
                auto text = std::to_string(pid.value_or(-1));
                (void)!::write(pipeEnds[1], text.data(), text.size());
            },
            300ms);
        ::_exit(3); // acquireBookLock must not return while the lock is held elsewhere
    }
    ::close(pipeEnds[1]);
    char buffer[32] = {};
    auto count = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::string(buffer, count > 0 ? count : 0), std::to_string(::getpid()));
}

TEST(BookLock, SecondProcessThatReachesTheRunningCopyEndsWithoutWaiting) {
    TempFolder temp;
    auto first = BookLock::take(temp.path());
    ASSERT_EQ(first.outcome(), BookLock::Outcome::locked);
    struct Case {
        bool reached;
        std::string told; // what the child wrote: "now", then "late" after the patience
    };
    const Case cases[] = {{true, "now"}, {false, "nowlate"}};
    for (const auto& c : cases) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            acquireBookLock(
                temp.path(),
                [&](std::optional<std::int32_t>) { (void)!::write(pipeEnds[1], "late", 4); },
                // A patience no test waits out when the quick hand-over works.
                c.reached ? 60s : 200ms,
                [&] {
                    (void)!::write(pipeEnds[1], "now", 3);
                    return c.reached;
                });
            ::_exit(3);
        }
        ::close(pipeEnds[1]);
        std::string told;
        char buffer[16];
        ssize_t count;
        while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            told.append(buffer, count);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(told, c.told);
    }
}

} // namespace
} // namespace norvalle
