#pragma once

#include "app/storage/BookFailure.hpp"
#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/FaultCause.hpp"

#include <filesystem>

namespace norvalle {

// What keeps the book from being opened or written, in the terms the window tells a
// user: the cause they can act on and the folder it concerns. The diagnostic line keeps
// SQLite's own text; this is what is shown.
struct BookFault {
    using Cause = FaultCause;

    Cause cause;
    std::filesystem::path folder;

    bool operator==(const BookFault&) const = default;
    // The book this copy opened is no longer its to write: another program replaced or
    // moved it, or another copy took it.
    bool isBookLost() const { return cause == Cause::bookReplaced || cause == Cause::lockTaken; }

    // The fault behind `failure` of the book in `folder`, from the errno of the system
    // call that failed under SQLite, else from SQLite's result code. An I/O, read-only or
    // cannot-open failure whose errno names no cause first asks the folder, with a small
    // write in it made through `calls` (folderWriteErrno), which names a full disk or quota,
    // a read-only device, a failing device or a folder that refuses writing: call it where
    // the disk may be waited for, as the book's worker does. A write that an obstacle kept
    // out is told as that obstacle.
    static BookFault of(const BookFailure& failure, std::filesystem::path folder,
                        const CheckedFileWrite::Calls& calls = CheckedFileWrite::Calls::system());
    // The fault of a system call on a file of the folder that failed with `systemErrno`.
    static BookFault ofErrno(int systemErrno, std::filesystem::path folder);
};

} // namespace norvalle
