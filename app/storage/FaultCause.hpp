#pragma once

// Why the files of a folder cannot be written, in the terms the window tells a user: the
// book's and the calendars' alike.

#include <optional>

namespace norvalle {

enum class FaultCause {
    diskFull,          // no space left on the folder's disk
    quotaFull,         // the user's quota on the disk is used up
    readOnlyDevice,    // the folder is on a device (or a mount) that is read-only
    inputOutputError,  // the device fails to read or write
    folderNotWritable, // the folder or its files refuse writing to the user
    unreadable,        // any other failure to read or write the file
    // Of the book alone: its file or folder was replaced or moved by another program
    // while the book was open, or another copy of the program took the book's lock.
    bookReplaced,
    lockTaken,
};

// The cause a system call's errno names; none for an errno that names none of them.
std::optional<FaultCause> faultCauseOfErrno(int systemErrno);

} // namespace norvalle
