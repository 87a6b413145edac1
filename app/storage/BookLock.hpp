#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace norvalle {

// The single-instance lock: an exclusive flock on "book.lock" in the data folder,
// whose content is the holder's process identifier in decimal.
class BookLock {
public:
    enum class Outcome {
        locked,        // this process holds the lock
        unusable,      // the lock file does not open or flock fails otherwise: run without it
        heldElsewhere, // another copy kept the lock for the whole patience
    };

    // Tries the lock every 100 ms until `patience` has passed.
    static BookLock take(const std::filesystem::path& dataFolder,
                         std::chrono::milliseconds patience = std::chrono::seconds(2));

    BookLock(BookLock&& other) noexcept;
    BookLock& operator=(BookLock&& other) noexcept;
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;
    ~BookLock();

    Outcome outcome() const { return outcome_; }
    // The holder's identifier as read from the file, when held elsewhere.
    std::optional<std::int32_t> holderPid() const { return holderPid_; }
    // The errno of the open or flock that failed, when unusable (0 otherwise).
    int systemErrno() const { return systemErrno_; }

private:
    BookLock(Outcome outcome, int descriptor, std::optional<std::int32_t> holderPid,
             int systemErrno = 0)
        : outcome_(outcome), descriptor_(descriptor), holderPid_(holderPid),
          systemErrno_(systemErrno) {}

    Outcome outcome_;
    int descriptor_;
    std::optional<std::int32_t> holderPid_;
    int systemErrno_;
};

// Takes the lock at start-up and keeps it until the process ends. While another copy
// holds it, tries `handOver` with the holder's identifier (to reach that copy) at once and
// after each try of the lock: when it succeeds, prints so and ends the process with
// status 0. When the lock frees within `patience`, takes it and returns, so that this
// process runs with its own arguments; when it does not and no hand-over succeeded,
// prints so and ends the process with status 1.
void acquireBookLock(const std::filesystem::path& dataFolder,
                     const std::function<bool(std::optional<std::int32_t>)>& handOver,
                     std::chrono::milliseconds patience = std::chrono::seconds(2));

// The lock that acquireBookLock took, when this process holds it; otherwise takes it
// once more, without waiting, and keeps it when it is taken. The book is opened only
// under it: a start whose lock file could not be used, tried again once the cause is
// gone, holds the lock before the book opens, as a start does.
const BookLock& holdBookLock(const std::filesystem::path& dataFolder);

// Lets go of the lock that acquireBookLock took, so that a copy started after it takes
// the book at once; only once nothing of this process writes the book any more.
void releaseBookLock();

// The process identifier written in an open lock file, when it reads as one.
std::optional<std::int32_t> readBookLockPid(int descriptor);

} // namespace norvalle
