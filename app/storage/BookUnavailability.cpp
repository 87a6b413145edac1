// The causes of a closed book, from the fault of its file or the outcome of its lock.
#include "app/storage/BookUnavailability.hpp"

#include "app/storage/FaultCause.hpp"
#include "app/storage/FolderWriteProbe.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace norvalle {
namespace {

bool isFileInPlaceOfFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto type = std::filesystem::symlink_status(folder, error).type();
    return !error && type != std::filesystem::file_type::directory &&
           type != std::filesystem::file_type::not_found &&
           !std::filesystem::is_directory(folder, error);
}

BookUnavailability::Cause causeOfUnusableLock(int systemErrno,
                                              const std::filesystem::path& dataFolder,
                                              const CheckedFileWrite::Calls& calls) {
    using Cause = BookUnavailability::Cause;
    if (systemErrno == ENOTDIR || isFileInPlaceOfFolder(dataFolder))
        return Cause::dataFolderIsFile;
    // A folder, a link or a pipe where the lock file should be.
    if (systemErrno == EISDIR || systemErrno == ELOOP || systemErrno == EINVAL)
        return Cause::lockIsNoFile;
    // A disk that is read-only, full or failing, or a folder that refuses writing, is told
    // as that fault, with what to do about it; the lock file is only where it showed. A
    // refusal in a folder that takes writes is the lock file's own.
    const std::optional<FaultCause> disk = faultCauseOfErrno(systemErrno);
    if (disk && *disk != FaultCause::folderNotWritable)
        return Cause::fault;
    if (disk && folderWriteErrno(dataFolder, calls) != 0)
        return Cause::fault;
    return Cause::lockUnusable;
}

// The errno that says why the lock file did not open: where its folder is missing, that of
// making the folder, which names a read-only disk, a full one or a parent that refuses it.
int unusableLockErrno(int systemErrno, const std::filesystem::path& dataFolder) {
    if (systemErrno != ENOENT)
        return systemErrno;
    std::error_code made;
    std::filesystem::create_directories(dataFolder, made);
    return made ? made.value() : systemErrno;
}

} // namespace

BookUnavailability BookUnavailability::ofFault(BookFault fault, Cause cause) {
    return {cause, std::move(fault), std::nullopt};
}

std::optional<BookUnavailability>
BookUnavailability::ofLock(const BookLock& lock, const std::filesystem::path& dataFolder,
                           const CheckedFileWrite::Calls& calls) {
    switch (lock.outcome()) {
    case BookLock::Outcome::locked:
    case BookLock::Outcome::unguarded:
        return std::nullopt;
    case BookLock::Outcome::unusable: {
        const int systemErrno = unusableLockErrno(lock.systemErrno(), dataFolder);
        return BookUnavailability{causeOfUnusableLock(systemErrno, dataFolder, calls),
                                  BookFault::ofErrno(systemErrno, dataFolder), std::nullopt};
    }
    case BookLock::Outcome::heldElsewhere:
        break;
    }
    const BookLockHolder& holder = lock.holder();
    return BookUnavailability{lock.holderIsThisProgram() ? Cause::openElsewhere
                                                         : Cause::heldByOtherProgram,
                              BookFault{BookFault::Cause::unreadable, dataFolder}, holder.pid,
                              holder.isOnThisMachine() ? std::nullopt : holder.machine};
}

BookLockCheck lockBeforeOpeningBook(const std::filesystem::path& dataFolder) {
    const BookLock& lock = holdBookLock(dataFolder);
    BookLockCheck check{BookUnavailability::ofLock(lock, dataFolder), std::nullopt};
    if (lock.outcome() == BookLock::Outcome::unguarded)
        check.unguardedErrno = lock.systemErrno();
    return check;
}

} // namespace norvalle
