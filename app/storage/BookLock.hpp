#pragma once

#include "app/storage/BookLockHolder.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace norvalle {

// The two ways of locking the open lock file, each returning 0 or -1 with errno set:
// a whole-file flock, and the record lock of the open file description (F_OFD_SETLK),
// which file systems without flock (NFS without its lock daemon, some FUSE file
// systems) may still offer. The flock also locks the data folder itself. Tests put
// others in their place.
struct BookLockCalls {
    int (*whole)(int descriptor);
    int (*record)(int descriptor);

    static const BookLockCalls& system();
};

// The single-instance lock: an exclusive flock on the data folder, taken first and held
// on an open descriptor of the folder, which no removal of a file beside the book can
// take away; then an exclusive flock on "book.lock" in it, whose content names the
// holder (BookLockHolder). A taker that finds the folder held never makes nor locks a
// lock file. Where the folder cannot be locked (a file system without flock, or one that
// locks only files opened for writing) the lock file alone keeps a second copy out, and
// where flock is not offered, an open-file-description lock on the whole file takes its
// place.
class BookLock {
public:
    enum class Outcome {
        locked,        // this process holds the lock
        unusable,      // the lock file does not open or the lock fails otherwise
        heldElsewhere, // another process kept the lock for the whole patience
        unguarded,     // the file system offers no lock at all: the book opens without one
    };

    // Tries the lock every 100 ms until `patience` has passed.
    static BookLock take(const std::filesystem::path& dataFolder,
                         std::chrono::milliseconds patience = std::chrono::seconds(2),
                         const BookLockCalls& calls = BookLockCalls::system());
    // The lock file alone, at once, for the process that holds the data folder already:
    // its lock file was removed or replaced. Holds no lock on the folder.
    static BookLock takeLockFile(const std::filesystem::path& dataFolder,
                                 const BookLockCalls& calls = BookLockCalls::system());

    BookLock(BookLock&& other) noexcept;
    BookLock& operator=(BookLock&& other) noexcept;
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;
    ~BookLock();

    Outcome outcome() const { return outcome_; }
    // The holder as read from the file, when held elsewhere.
    const BookLockHolder& holder() const { return holder_; }
    // Whether the identifier read is a live process of this same program: otherwise the
    // lock is held by another program, or by a copy whose identifier the file lost. A
    // holder on another machine is taken as a copy: its process cannot be looked at here.
    bool holderIsThisProgram() const;
    // The errno of the open or lock that failed, when unusable or unguarded (0 otherwise).
    int systemErrno() const { return systemErrno_; }
    // Whether the file locked is the one at `path` (same device and inode); true where
    // either cannot be looked at.
    bool isFileAt(const std::filesystem::path& path) const;
    // Takes the file that `fresh` locked in place of this one's, which `fresh` then closes.
    void takeFileOf(BookLock& fresh);

private:
    BookLock(Outcome outcome, int descriptor, BookLockHolder holder, int systemErrno = 0)
        : outcome_(outcome), descriptor_(descriptor), holder_(std::move(holder)),
          systemErrno_(systemErrno) {}
    static BookLock takeLockFile(const std::filesystem::path& dataFolder,
                                 std::chrono::steady_clock::time_point deadline,
                                 const BookLockCalls& calls);

    Outcome outcome_;
    // The data folder, locked; -1 where this lock holds no folder.
    int folderDescriptor_ = -1;
    // The lock file, locked.
    int descriptor_;
    BookLockHolder holder_;
    int systemErrno_;
};

// Takes the lock at start-up and keeps it until the process ends. While another copy
// holds it, tries `handOver` with the holder's identifier (to reach that copy) at once and
// after each try of the lock: when it succeeds, prints so and returns true, for the
// caller to end the process with status 0. When the lock frees within `patience`, takes it and
// returns, so that this process runs with its own arguments; when it does not and no hand-over
// succeeded (a copy this launch cannot reach, on another machine or with another runtime folder, or
// a holder that is no copy of this program), prints so and returns without the lock:
// the book stays closed, its window saying who holds it, and its retry takes the lock
// once it is free.
[[nodiscard]] bool acquireBookLock(const std::filesystem::path& dataFolder,
                                   const std::function<bool(std::optional<std::int32_t>)>& handOver,
                                   std::chrono::milliseconds patience = std::chrono::seconds(2));

// The lock that acquireBookLock took, when this process holds it; otherwise takes it
// once more, without waiting, and keeps it when it is taken. The book is opened only
// under it: a start whose lock file could not be used, tried again once the cause is
// gone, holds the lock before the book opens, as a start does.
const BookLock& holdBookLock(const std::filesystem::path& dataFolder);

// What keepBookLock found of the lock this process holds on a data folder's book.
enum class BookLockKeeping {
    notHeld,        // the process holds no lock on that folder's book (none works there)
    inPlace,        // the lock file at its path is the one locked
    madeAgain,      // it was removed or replaced: a new one is made, locked and held
    notMadeAgain,   // it was removed or replaced and no new one could be made and locked; no
                    // other copy can lock the book either, and the old lock is kept
    takenElsewhere, // another process, or another open file, locked the file now at the path
};
struct KeptBookLock {
    BookLockKeeping keeping;
    // Who holds the lock file at the path, when taken elsewhere and its content says.
    BookLockHolder holder;
};

// Before each write of the book in `dataFolder`, from any thread: whether the lock this
// process holds is still the file at its path. A lock file removed or replaced is made
// again and locked. Once another holds it, this process holds the book no more: told so
// at every call, until holdBookLock takes the lock anew.
KeptBookLock keepBookLock(const std::filesystem::path& dataFolder);

// Lets go of the lock that acquireBookLock took, so that a copy started after it takes
// the book at once; only once nothing of this process writes the book any more.
void releaseBookLock();

// Prints that this launch was handed over to the copy `holder` names.
void reportHandedOver(const BookLockHolder& holder);

// Who holds the book of `dataFolder`: the holder its lock file names, when that is a live
// process or one on another machine; otherwise (a lock file removed, emptied or naming
// an ended process) the process that holds the data folder's lock, as the kernel lists
// it; else the lock file's holder as it reads.
BookLockHolder holderOfBook(const std::filesystem::path& dataFolder);

// Whether `pid` is a live process running this program's own file.
bool isProcessOfThisProgram(std::int32_t pid);

} // namespace norvalle
