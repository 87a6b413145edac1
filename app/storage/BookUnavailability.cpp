// The causes of a closed book, from the fault of its file or the outcome of its lock.
#include "app/storage/BookUnavailability.hpp"

namespace norvalle {

BookUnavailability BookUnavailability::ofFault(BookFault fault) {
    return {Cause::fault, std::move(fault), std::nullopt};
}

std::optional<BookUnavailability>
BookUnavailability::ofLock(const BookLock& lock, const std::filesystem::path& dataFolder) {
    switch (lock.outcome()) {
    case BookLock::Outcome::locked:
        return std::nullopt;
    case BookLock::Outcome::unusable:
        return BookUnavailability{Cause::lockUnusable,
                                  BookFault::ofErrno(lock.systemErrno(), dataFolder), std::nullopt};
    case BookLock::Outcome::heldElsewhere:
        break;
    }
    return BookUnavailability{Cause::openElsewhere,
                              BookFault{BookFault::Cause::unreadable, dataFolder},
                              lock.holderPid()};
}

std::optional<BookUnavailability> lockBeforeOpeningBook(const std::filesystem::path& dataFolder) {
    return BookUnavailability::ofLock(holdBookLock(dataFolder), dataFolder);
}

} // namespace norvalle
