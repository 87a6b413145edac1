// Tells the causes of a book failure apart. SQLite maps ENOSPC to SQLITE_FULL and a
// folder it cannot create its journal in to SQLITE_READONLY or SQLITE_CANTOPEN; the
// errno it keeps settles the cases its result codes share (an I/O error on a full
// disk, a file that cannot be opened for lack of permission). It keeps none for a failed
// write to its WAL or journal, where a full quota (EDQUOT) and a read-only device (EROFS)
// end as SQLITE_IOERR_WRITE or SQLITE_READONLY alone: the folder is then asked.
#include "app/storage/BookFault.hpp"

#include "app/storage/FolderWriteProbe.hpp"

#include <sqlite3.h>

namespace norvalle {
namespace {

// The codes that a failing device or folder gives, whose cause SQLite's errno may not name.
bool needsTheFoldersWord(int code) {
    switch (code & 0xFF) {
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

BookFault::Cause causeOfResult(int code) {
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return BookFault::Cause::diskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return BookFault::Cause::folderNotWritable;
    case SQLITE_IOERR:
        return BookFault::Cause::inputOutputError;
    default:
        return BookFault::Cause::unreadable;
    }
}

} // namespace

BookFault BookFault::of(const BookFailure& failure, std::filesystem::path folder,
                        const CheckedFileWrite::Calls& calls) {
    switch (failure.obstacle) {
    case BookFailure::Obstacle::filesReplaced:
        return {Cause::bookReplaced, std::move(folder)};
    case BookFailure::Obstacle::lockTaken:
        return {Cause::lockTaken, std::move(folder)};
    case BookFailure::Obstacle::none:
        break;
    }
    auto cause = faultCauseOfErrno(failure.systemErrno);
    if (!cause && needsTheFoldersWord(failure.code))
        cause = faultCauseOfErrno(folderWriteErrno(folder, calls));
    return {cause.value_or(causeOfResult(failure.code)), std::move(folder)};
}

BookFault BookFault::ofErrno(int systemErrno, std::filesystem::path folder) {
    return {faultCauseOfErrno(systemErrno).value_or(Cause::unreadable), std::move(folder)};
}

} // namespace norvalle
