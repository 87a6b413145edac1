#pragma once

#include "app/storage/BookFault.hpp"
#include "app/storage/BookLock.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace norvalle {

// Why the book stays closed, as the unavailable screen tells it: a fault of its file, or
// the single-instance lock, without which the book is never opened.
struct BookUnavailability {
    enum class Cause {
        fault,         // the book's file: `fault` says what keeps it
        lockUnusable,  // the lock file cannot be used: `fault` says why, for the lock file
        openElsewhere, // another copy of the program holds the lock
    };

    Cause cause;
    // The kind of fault, and the data folder in every case.
    BookFault fault;
    // The copy that holds the lock, when it reads from the lock file.
    std::optional<std::int32_t> holderPid;

    bool operator==(const BookUnavailability&) const = default;

    static BookUnavailability ofFault(BookFault fault);
    // None while `lock` holds the book of `dataFolder`.
    static std::optional<BookUnavailability> ofLock(const BookLock& lock,
                                                    const std::filesystem::path& dataFolder);
};

// Holds the process's lock on the book of `dataFolder` (holdBookLock): none when it is
// held, else why the book must stay closed.
std::optional<BookUnavailability> lockBeforeOpeningBook(const std::filesystem::path& dataFolder);

} // namespace norvalle
