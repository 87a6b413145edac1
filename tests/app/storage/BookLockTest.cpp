#include "app/storage/BookLock.hpp"

#include "app/storage/BookUnavailability.hpp"
#include "core/base/Diagnostics.hpp"
#include "tests/support/TempFolder.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

TEST(BookLock, FirstStartMakesTheFolderAndWritesThePidAndTheMachine) {
    TempFolder temp;
    auto folder = temp / "deep/Norvalle";
    writeFile(temp / "old/book.lock", "123456"); // a longer identifier left by an earlier copy
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(temp / "old/book.lock", folder / "book.lock");

    auto lock = BookLock::take(folder);
    ASSERT_EQ(lock.outcome(), BookLock::Outcome::locked);
    ASSERT_FALSE(thisMachineName().empty());
    EXPECT_EQ(readFile(folder / "book.lock"),
              std::to_string(::getpid()) + "\n" + thisMachineName() + "\n");
}

TEST(BookLock, ASecondHolderWaitsThenReportsTheFirst) {
    TempFolder temp;
    auto first = BookLock::take(temp.path());
    ASSERT_EQ(first.outcome(), BookLock::Outcome::locked);

    auto started = std::chrono::steady_clock::now();
    auto second = BookLock::take(temp.path(), 300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_EQ(second.outcome(), BookLock::Outcome::heldElsewhere);
    EXPECT_EQ(second.holder(), (BookLockHolder{::getpid(), thisMachineName()}));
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
    const auto refused = BookLock::take(temp.path());
    EXPECT_EQ(refused.outcome(), BookLock::Outcome::unusable);
    EXPECT_EQ(refused.systemErrno(), ELOOP) << "the cause is kept for the window";
    EXPECT_EQ(readFile(temp / "elsewhere"), "secret");

    if (::geteuid() != 0) { // root ignores folder permissions
        TempFolder locked;
        std::filesystem::permissions(locked.path(), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
        EXPECT_EQ(BookLock::take(locked.path()).outcome(), BookLock::Outcome::unusable);
    }
}

// Lock calls that fail as a file system without them makes them fail.
template <int wholeErrno, int recordErrno> struct FailingLocks {
    static int whole(int descriptor) {
        if (wholeErrno == 0)
            return BookLockCalls::system().whole(descriptor);
        errno = wholeErrno;
        return -1;
    }
    static int record(int descriptor) {
        if (recordErrno == 0)
            return BookLockCalls::system().record(descriptor);
        errno = recordErrno;
        return -1;
    }
    static constexpr BookLockCalls calls{whole, record};
};

// A file system without flock: the lock of the open file takes its place, and where
// that fails too the book opens without a lock, the errno kept to say why.
TEST(BookLock, WithoutFlockTheOpenFileLockOrNoLockAtAll) {
    struct Case {
        const char* name;
        BookLockCalls calls;
        BookLock::Outcome outcome;
        int systemErrno;
    };
    using Outcome = BookLock::Outcome;
    const Case cases[] = {
        {"NFS without lockd", FailingLocks<ENOLCK, 0>::calls, Outcome::locked, 0},
        {"no flock offered", FailingLocks<EOPNOTSUPP, 0>::calls, Outcome::locked, 0},
        {"no flock call", FailingLocks<ENOSYS, 0>::calls, Outcome::locked, 0},
        {"no lock at all", FailingLocks<ENOLCK, ENOLCK>::calls, Outcome::unguarded, ENOLCK},
        {"no lock offered", FailingLocks<EOPNOTSUPP, EOPNOTSUPP>::calls, Outcome::unguarded,
         EOPNOTSUPP},
        {"no lock call", FailingLocks<ENOSYS, ENOSYS>::calls, Outcome::unguarded, ENOSYS},
        {"another error", FailingLocks<EBADF, 0>::calls, Outcome::unusable, EBADF},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const auto lock = BookLock::take(temp.path(), 0ms, c.calls);
        EXPECT_EQ(lock.outcome(), c.outcome) << c.name;
        EXPECT_EQ(lock.systemErrno(), c.systemErrno) << c.name;
        if (c.outcome == Outcome::locked) {
            EXPECT_EQ(readFile(temp / "book.lock"), BookLockHolder::ofThisProcess()) << c.name;
            // A second taker on the same file system meets the same lock.
            const auto second = BookLock::take(temp.path(), 0ms, c.calls);
            EXPECT_EQ(second.outcome(), Outcome::heldElsewhere) << c.name;
            EXPECT_EQ(second.holder().pid, ::getpid()) << c.name;
            EXPECT_TRUE(second.holderIsThisProgram()) << c.name;
        }
    }
}

// A flock that a file system refuses on folders only, as NFS does (it locks only what is
// open for writing) and as some FUSE file systems do.
template <int folderErrno> struct FolderRefusingLocks {
    static int whole(int descriptor) {
        struct stat info {};
        if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
            errno = folderErrno;
            return -1;
        }
        return BookLockCalls::system().whole(descriptor);
    }
    static int record(int descriptor) { return BookLockCalls::system().record(descriptor); }
    static constexpr BookLockCalls calls{whole, record};
};

// Where the data folder cannot be locked, the lock file alone keeps a second copy out, as
// it did before the folder was locked: a lock file removed is then made and taken anew.
TEST(BookLock, WhereTheFolderCannotBeLockedTheLockFileAloneKeepsTheBook) {
    const BookLockCalls cases[] = {
        FolderRefusingLocks<ENOLCK>::calls,
        FolderRefusingLocks<EOPNOTSUPP>::calls,
        FolderRefusingLocks<ENOSYS>::calls,
        FolderRefusingLocks<EBADF>::calls,
    };
    for (const auto& calls : cases) {
        TempFolder temp;
        const auto first = BookLock::take(temp.path(), 0ms, calls);
        ASSERT_EQ(first.outcome(), BookLock::Outcome::locked);
        const auto second = BookLock::take(temp.path(), 0ms, calls);
        EXPECT_EQ(second.outcome(), BookLock::Outcome::heldElsewhere);
        EXPECT_EQ(second.holder().pid, ::getpid());
        std::filesystem::remove(temp / "book.lock");
        EXPECT_EQ(BookLock::take(temp.path(), 0ms, calls).outcome(), BookLock::Outcome::locked);
    }
}

// What stands in the lock file's place is never waited on nor written through.
TEST(BookLock, ALockFileThatIsNoFileIsUnusableAtOnce) {
    TempFolder temp;
    ASSERT_EQ(::mkfifo((temp / "book.lock").c_str(), 0600), 0);
    const auto fifo = BookLock::take(temp.path());
    EXPECT_EQ(fifo.outcome(), BookLock::Outcome::unusable);
    std::filesystem::remove(temp / "book.lock");
    std::filesystem::create_directory(temp / "book.lock");
    EXPECT_EQ(BookLock::take(temp.path()).outcome(), BookLock::Outcome::unusable);
}

// A data folder that is a file is told as such, not as a folder that cannot be written.
TEST(BookLock, ADataFolderThatIsAFileIsNamed) {
    TempFolder temp;
    writeFile(temp / "Norvalle", "a file");
    const auto lock = BookLock::take(temp / "Norvalle", 0ms);
    EXPECT_EQ(lock.outcome(), BookLock::Outcome::unusable);
    const auto refusal = BookUnavailability::ofLock(lock, temp / "Norvalle");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->cause, BookUnavailability::Cause::dataFolderIsFile);
    EXPECT_EQ(readFile(temp / "Norvalle"), "a file");
}

// A lock the disk refuses is told as the disk's fault, with its cause; one the account
// may not take, as the folder's where the folder refuses a write too, else as the lock
// file's.
TEST(BookLock, ALockTheDiskRefusesIsToldAsTheDisksFault) {
    using Cause = BookUnavailability::Cause;
    static int refusal = 0;
    const BookLockCalls refused{[](int) {
                                    errno = refusal;
                                    return -1;
                                },
                                [](int) {
                                    errno = refusal;
                                    return -1;
                                }};
    auto folderRefuses = CheckedFileWrite::Calls::system();
    folderRefuses.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = EACCES;
        return -1;
    };
    const struct {
        int systemErrno;
        bool folderTakesWrites;
        Cause cause;
        BookFault::Cause fault;
    } cases[] = {
        {EROFS, true, Cause::fault, BookFault::Cause::readOnlyDevice},
        {ENOSPC, true, Cause::fault, BookFault::Cause::diskFull},
        {EIO, true, Cause::fault, BookFault::Cause::inputOutputError},
        {EPERM, true, Cause::lockUnusable, BookFault::Cause::folderNotWritable},
        {EPERM, false, Cause::fault, BookFault::Cause::folderNotWritable},
        {EBADF, true, Cause::lockUnusable, BookFault::Cause::unreadable},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        refusal = c.systemErrno;
        const auto lock = BookLock::take(temp.path(), 0ms, refused);
        ASSERT_EQ(lock.outcome(), BookLock::Outcome::unusable) << c.systemErrno;
        const auto unavailability = BookUnavailability::ofLock(
            lock, temp.path(),
            c.folderTakesWrites ? CheckedFileWrite::Calls::system() : folderRefuses);
        ASSERT_TRUE(unavailability) << c.systemErrno;
        EXPECT_EQ(unavailability->cause, c.cause) << c.systemErrno;
        EXPECT_EQ(unavailability->fault.cause, c.fault) << c.systemErrno;
    }
}

// A holder named by the lock file counts as a copy of this program only while that
// process runs this program's own file.
TEST(BookLock, OnlyALiveProcessOfThisProgramIsACopy) {
    EXPECT_TRUE(isProcessOfThisProgram(::getpid()));
    EXPECT_FALSE(isProcessOfThisProgram(1)) << "init runs another program";
    EXPECT_FALSE(isProcessOfThisProgram(0));
    EXPECT_FALSE(isProcessOfThisProgram(-5));
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(isProcessOfThisProgram(child)) << "ended";
}

// The first line names the process, in decimal; the second, where there is one, its
// machine. A lock file written before the machine was named still reads.
TEST(BookLock, TheHolderIsReadFromItsPidLineAndItsMachineLine) {
    struct Case {
        std::string content;
        std::optional<std::int32_t> pid;
        std::optional<std::string> machine;
    } cases[] = {
        {"4321\natelier\n", 4321, "atelier"},
        {"4321\natelier", 4321, "atelier"},
        {"4321", 4321, std::nullopt},
        {"4321\n", 4321, std::nullopt},
        {"+17", 17, std::nullopt},
        {"-5", -5, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"12a\natelier\n", std::nullopt, "atelier"},
        {" 12", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        writeFile(temp / "book.lock", c.content);
        int descriptor = ::open((temp / "book.lock").c_str(), O_RDONLY);
        EXPECT_EQ(BookLockHolder::read(descriptor), (BookLockHolder{c.pid, c.machine}))
            << c.content;
        ::close(descriptor);
        EXPECT_EQ(BookLockHolder::read(temp.path()), (BookLockHolder{c.pid, c.machine}))
            << c.content;
    }
}

// A holder on another machine sharing the home is a copy that cannot be looked at from
// here: its identifier is never looked up among this machine's processes. One here, or
// one whose file names no machine, is a copy only while that process runs this program.
TEST(BookLock, AHolderOnAnotherMachineIsACopyNamedWithItsMachine) {
    using Cause = BookUnavailability::Cause;
    struct Case {
        std::string content;
        Cause cause;
        std::optional<std::string> machine;
    };
    // Process 1 runs another program on this machine.
    const Case cases[] = {
        {"1\nworkshop-pc\n", Cause::openElsewhere, "workshop-pc"},
        {"1\n" + thisMachineName() + "\n", Cause::heldByOtherProgram, std::nullopt},
        {"1", Cause::heldByOtherProgram, std::nullopt},
        {std::to_string(::getpid()), Cause::openElsewhere, std::nullopt},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const auto first = BookLock::take(temp.path(), 0ms);
        ASSERT_EQ(first.outcome(), BookLock::Outcome::locked);
        writeFile(temp / "book.lock", c.content);
        const auto second = BookLock::take(temp.path(), 0ms);
        ASSERT_EQ(second.outcome(), BookLock::Outcome::heldElsewhere) << c.content;
        const auto refusal = BookUnavailability::ofLock(second, temp.path());
        ASSERT_TRUE(refusal) << c.content;
        EXPECT_EQ(refusal->cause, c.cause) << c.content;
        EXPECT_EQ(refusal->holderPid, second.holder().pid) << c.content;
        EXPECT_EQ(refusal->holderMachine, c.machine) << c.content;
    }
}

// Another process that holds the book of `folder` until it is ended.
class CopyHoldingTheBook {
public:
    explicit CopyHoldingTheBook(const std::filesystem::path& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            const auto lock = BookLock::take(folder, 0ms);
            const char taken = lock.outcome() == BookLock::Outcome::locked ? 'y' : 'n';
            (void)!::write(ready[1], &taken, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char taken = 'n';
        EXPECT_EQ(::read(ready[0], &taken, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(taken, 'y');
    }
    ~CopyHoldingTheBook() { end(); }
    void end() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// The copy that holds the book keeps it whatever becomes of the lock file beside it: a
// newcomer makes and locks no lock file of its own, and names the copy, from the lock file
// where it names that copy, else from the kernel's list of locks. Once the copy ends, the
// book is free.
TEST(BookLock, ANewcomerIsKeptOutWhateverBecameOfTheLockFile) {
    pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    struct Case {
        const char* name;
        bool removed;
        std::optional<std::string> written; // a new lock file, written by another program
    };
    const Case cases[] = {
        {"left in place", false, std::nullopt},
        {"removed", true, std::nullopt},
        {"emptied", true, ""},
        {"naming an ended process", true, std::to_string(ended) + "\n" + thisMachineName() + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const auto folder = temp / "Norvalle";
        CopyHoldingTheBook copy(folder);
        if (c.removed)
            std::filesystem::remove(folder / "book.lock");
        if (c.written)
            writeFile(folder / "book.lock", *c.written);

        const auto newcomer = BookLock::take(folder, 0ms);
        ASSERT_EQ(newcomer.outcome(), BookLock::Outcome::heldElsewhere);
        EXPECT_EQ(newcomer.holder().pid, copy.pid());
        EXPECT_EQ(std::filesystem::exists(folder / "book.lock"), !c.removed || c.written)
            << "no lock file of the newcomer's";
        const auto refusal = BookUnavailability::ofLock(newcomer, folder);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->cause, BookUnavailability::Cause::openElsewhere);
        EXPECT_EQ(refusal->holderPid, copy.pid());
        EXPECT_EQ(holderOfBook(folder).pid, copy.pid());

        copy.end();
        EXPECT_EQ(BookLock::take(folder, 0ms).outcome(), BookLock::Outcome::locked);
    }
}

// A second process while the first holds the lock: what its hand-over tries answer, the
// first copy letting go of the lock or not, and how the second ends or goes on. One that
// no copy takes goes on without the lock, its window saying who holds the book.
TEST(BookLock, SecondProcessEndsOnlyWhenHandedOverElseGoesOnWithOrWithoutTheLock) {
    struct Case {
        const char* name;
        int answeredAtTry;  // the hand-over try that succeeds, 0 for none
        bool releasedEarly; // the first copy lets go of the lock within the patience
        int status;         // the second process's: 4 when it went on with the lock, 5 without
        const char* line;   // its diagnostic line, "" for none
    };
    const Case cases[] = {
        {"answered at once", 1, false, 0, "handed over"},
        {"answered once the first copy listens", 3, false, 0, "handed over"},
        {"never answered", 0, false, 5, "which did not take this launch"},
        {"the first copy ends meanwhile", 0, true, 4, ""},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        std::optional<BookLock> first = BookLock::take(temp.path());
        ASSERT_EQ(first->outcome(), BookLock::Outcome::locked);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            // The lock stays the parent's alone, to keep or let go of.
            first.reset();
            Diagnostics::setSink([&](std::string_view line) {
                (void)!::write(pipeEnds[1], line.data(), line.size());
            });
            int tries = 0;
            if (acquireBookLock(
                    temp.path(),
                    [&](std::optional<std::int32_t>) { return ++tries == c.answeredAtTry; },
                    // A patience no test waits out when the hand-over or the lock is had.
                    c.status == 5 ? 400ms : 60s))
                ::_exit(0);
            const bool locked = holdBookLock(temp.path()).outcome() == BookLock::Outcome::locked;
            ::_exit(locked ? 4 : 5);
        }
        ::close(pipeEnds[1]);
        if (c.releasedEarly) {
            std::this_thread::sleep_for(250ms);
            first.reset();
        }
        std::string told;
        char buffer[256];
        ssize_t count;
        while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            told.append(buffer, count);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
        if (*c.line)
            EXPECT_NE(told.find(c.line), std::string::npos) << c.name << ": " << told;
        else
            EXPECT_EQ(told, "") << c.name;
    }
}

} // namespace
} // namespace norvalle
