// The causes of a closed book, from the fault of its file or the outcome of its lock.
#include "app/storage/BookUnavailability.hpp"

#include "app/storage/FaultCause.hpp"

#include <cerrno>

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
                                              const std::filesystem::path& dataFolder) {
    using Cause = BookUnavailability::Cause;
    if (systemErrno == ENOTDIR || isFileInPlaceOfFolder(dataFolder))
        return Cause::dataFolderIsFile;
    // A folder, a link or a pipe where the lock file should be.
    if (systemErrno == EISDIR || systemErrno == ELOOP || systemErrno == EINVAL)
        return Cause::lockIsNoFile;
    // A disk that is read-only, full or failing is told as the disk's fault, with what
    // to do about it; the lock file is only where it showed.
    const std::optional<FaultCause> disk = faultCauseOfErrno(systemErrno);
    if (disk && *disk != FaultCause::folderNotWritable)
        return Cause::fault;
    return Cause::lockUnusable;
}

} // namespace

BookUnavailability BookUnavailability::ofFault(BookFault fault, Cause cause) {
    return {cause, std::move(fault), std::nullopt};
}

std::optional<BookUnavailability>
BookUnavailability::ofLock(const BookLock& lock, const std::filesystem::path& dataFolder) {
    switch (lock.outcome()) {
    case BookLock::Outcome::locked:
    case BookLock::Outcome::unguarded:
        return std::nullopt;
    case BookLock::Outcome::unusable:
        return BookUnavailability{causeOfUnusableLock(lock.systemErrno(), dataFolder),
                                  BookFault::ofErrno(lock.systemErrno(), dataFolder), std::nullopt};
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
