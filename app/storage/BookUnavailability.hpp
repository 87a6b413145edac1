#pragma once

#include "app/storage/BookFault.hpp"
#include "app/storage/BookLock.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace norvalle {

// Why the book stays closed, as the unavailable screen tells it: a fault of its file, or
// the single-instance lock, without which the book is never opened.
struct BookUnavailability {
    enum class Cause {
        fault,              // the book's file: `fault` says what keeps it
        lockUnusable,       // the lock file cannot be used: `fault` says why, for the lock file
        lockIsNoFile,       // something other than a file stands in the lock file's place
        openElsewhere,      // another copy of the program holds the lock
        heldByOtherProgram, // the lock is held by a process that is no copy of the program
        dataFolderIsFile,   // a file stands where the data folder should be
        bookIsFolder,       // a folder stands where the book should be
        bookIsDanglingLink, // the book is a link to nothing: opening it would make a file there
        newerBook,          // a later version made the book in a form this one cannot write
        damagedBookNotMovedAside, // a damaged book that could not be moved aside: unchanged
    };

    Cause cause;
    // The kind of fault, and the data folder in every case.
    BookFault fault;
    // The copy that holds the lock, when it reads from the lock file.
    std::optional<std::int32_t> holderPid;
    // The machine that copy runs on, when the lock file names one other than this.
    std::optional<std::string> holderMachine = std::nullopt;

    bool operator==(const BookUnavailability&) const = default;

    static BookUnavailability ofFault(BookFault fault, Cause cause = Cause::fault);
    // None while `lock` holds the book of `dataFolder`. A lock file that did not open for
    // want of its folder is told by what making the folder again meets (a read-only or
    // full disk); one the account may not open, as the folder's fault where a small write
    // in the folder, made through `calls`, fails too.
    static std::optional<BookUnavailability>
    ofLock(const BookLock& lock, const std::filesystem::path& dataFolder,
           const CheckedFileWrite::Calls& calls = CheckedFileWrite::Calls::system());
};

// What the lock allows before the book is opened.
struct BookLockCheck {
    // Why the book must stay closed; none when it may open.
    std::optional<BookUnavailability> refusal;
    // Where the file system has no lock that works, the book opens without one: the
    // errno that says why, for the window to tell that a second copy is not kept out.
    std::optional<int> unguardedErrno;

    bool operator==(const BookLockCheck&) const = default;
};

// Holds the process's lock on the book of `dataFolder` (holdBookLock), or says why the
// book must stay closed.
BookLockCheck lockBeforeOpeningBook(const std::filesystem::path& dataFolder);

} // namespace norvalle
