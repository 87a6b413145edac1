#include "app/storage/BookLock.hpp"

#include "core/base/Diagnostics.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace norvalle {
namespace {

// flock's answers on a file system that has no such lock: NFS without its lock daemon
// (ENOLCK), a file system that does not offer it (EOPNOTSUPP), a kernel without it.
bool offersNoLock(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

bool isRegularFile(int descriptor) {
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

int wholeFileLock(int descriptor) {
    return ::flock(descriptor, LOCK_EX | LOCK_NB);
}

int openFileLock(int descriptor) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &whole);
}

// The file a process runs; a copy started before the program was updated runs a file
// that the kernel names with " (deleted)" after it.
std::string executableOf(const std::string& process) {
    std::error_code error;
    auto target = std::filesystem::read_symlink("/proc/" + process + "/exe", error).string();
    constexpr std::string_view replaced = " (deleted)";
    if (target.ends_with(replaced))
        target.resize(target.size() - replaced.size());
    return error ? std::string() : target;
}

bool writeHolder(int descriptor) {
    const auto text = BookLockHolder::ofThisProcess();
    if (::ftruncate(descriptor, 0) != 0)
        return false;
    return ::pwrite(descriptor, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

} // namespace

const BookLockCalls& BookLockCalls::system() {
    static const BookLockCalls calls{wholeFileLock, openFileLock};
    return calls;
}

BookLock BookLock::take(const std::filesystem::path& dataFolder, std::chrono::milliseconds patience,
                        const BookLockCalls& calls) {
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    auto path = dataFolder / "book.lock";
    // O_NOFOLLOW: a link planted in place of the lock file must not redirect the write.
    // O_NONBLOCK: a pipe planted there must not hold the start until a writer comes.
    int descriptor =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor >= 0 && !isRegularFile(descriptor)) {
        ::close(descriptor);
        descriptor = -1;
        errno = EINVAL;
    }
    if (descriptor < 0) {
        int error = errno;
        Diagnostics::report("BookLock",
                            path.string() + " does not open (errno " + std::to_string(error) + ")");
        return BookLock(Outcome::unusable, -1, {}, error);
    }
    auto deadline = std::chrono::steady_clock::now() + patience;
    auto lockCall = calls.whole;
    while (true) {
        if (lockCall(descriptor) == 0) {
            writeHolder(descriptor);
            return BookLock(Outcome::locked, descriptor, {});
        }
        int error = errno;
        if (lockCall == calls.whole && offersNoLock(error)) {
            // Every copy on this file system comes here, so they all meet on the same kind.
            Diagnostics::report("BookLock", "no flock here (errno " + std::to_string(error) +
                                                "); the lock of the open file takes its place");
            lockCall = calls.record;
            continue;
        }
        if (offersNoLock(error)) {
            Diagnostics::report("BookLock", "no lock works here (errno " + std::to_string(error) +
                                                "): a second copy is not kept out");
            ::close(descriptor);
            return BookLock(Outcome::unguarded, -1, {}, error);
        }
        if (error != EWOULDBLOCK && error != EAGAIN && error != EACCES) {
            Diagnostics::report("BookLock", "no lock (errno " + std::to_string(error) + ")");
            ::close(descriptor);
            return BookLock(Outcome::unusable, -1, {}, error);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    auto holder = BookLockHolder::read(descriptor);
    ::close(descriptor);
    return BookLock(Outcome::heldElsewhere, -1, std::move(holder));
}

bool BookLock::isFileAt(const std::filesystem::path& path) const {
    struct stat own {
    }, atPath{};
    if (descriptor_ < 0 || ::fstat(descriptor_, &own) != 0)
        return true;
    // Not followed: a link in the lock file's place is no lock file another copy can take.
    if (::lstat(path.c_str(), &atPath) != 0)
        return errno != ENOENT && errno != ENOTDIR;
    return own.st_dev == atPath.st_dev && own.st_ino == atPath.st_ino;
}

void BookLock::takeFileOf(BookLock& fresh) {
    std::swap(descriptor_, fresh.descriptor_);
}

bool BookLock::holderIsThisProgram() const {
    if (!holder_.isOnThisMachine())
        return true;
    return holder_.pid && isProcessOfThisProgram(*holder_.pid);
}

BookLock::BookLock(BookLock&& other) noexcept
    : outcome_(other.outcome_), descriptor_(other.descriptor_), holder_(std::move(other.holder_)),
      systemErrno_(other.systemErrno_) {
    other.descriptor_ = -1;
}

BookLock& BookLock::operator=(BookLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        outcome_ = other.outcome_;
        descriptor_ = other.descriptor_;
        holder_ = std::move(other.holder_);
        systemErrno_ = other.systemErrno_;
        other.descriptor_ = -1;
    }
    return *this;
}

BookLock::~BookLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

namespace {

// The lock of acquireBookLock, kept open until the process ends or releaseBookLock, with
// its data folder; the book's worker keeps it in place (keepBookLock).
std::mutex heldMutex;
std::optional<BookLock> held;
std::filesystem::path heldFolder;
// Another took the lock file while this process held the book: the next hold takes it anew.
bool heldIsTaken = false;

void hold(BookLock lock, const std::filesystem::path& dataFolder) {
    const std::lock_guard guard(heldMutex);
    held.emplace(std::move(lock));
    heldFolder = dataFolder;
    heldIsTaken = false;
}

} // namespace

void acquireBookLock(const std::filesystem::path& dataFolder,
                     const std::function<bool(std::optional<std::int32_t>)>& handOver,
                     std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        auto lock = BookLock::take(dataFolder, std::chrono::milliseconds(0));
        if (lock.outcome() != BookLock::Outcome::heldElsewhere) {
            hold(std::move(lock), dataFolder);
            return;
        }
        if (handOver && handOver(lock.holder().pid)) {
            reportHandedOver(lock.holder());
            std::exit(0);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // No copy took this launch: the window says who holds the book, and its
            // retry takes the lock once it is free.
            Diagnostics::report("BookLock", lock.holderIsThisProgram()
                                                ? "the book is open in another copy (pid " +
                                                      lock.holder().text() +
                                                      "), which did not take this launch"
                                                : "the lock is held by another program (pid " +
                                                      lock.holder().text() + ")");
            hold(std::move(lock), dataFolder);
            return;
        }
        // A copy that is still starting listens only once its window exists.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

const BookLock& holdBookLock(const std::filesystem::path& dataFolder) {
    const std::lock_guard guard(heldMutex);
    if (!held || held->outcome() != BookLock::Outcome::locked || heldIsTaken) {
        held.emplace(BookLock::take(dataFolder, std::chrono::milliseconds(0)));
        heldFolder = dataFolder;
        heldIsTaken = false;
    }
    return *held;
}

KeptBookLock keepBookLock(const std::filesystem::path& dataFolder) {
    const std::lock_guard guard(heldMutex);
    const auto path = dataFolder / "book.lock";
    if (!held || held->outcome() != BookLock::Outcome::locked || heldFolder / "book.lock" != path)
        return {BookLockKeeping::notHeld, {}};
    if (heldIsTaken)
        return {BookLockKeeping::takenElsewhere, {}};
    if (held->isFileAt(path))
        return {BookLockKeeping::inPlace, {}};
    BookLock fresh = BookLock::take(dataFolder, std::chrono::milliseconds(0));
    switch (fresh.outcome()) {
    case BookLock::Outcome::locked:
        // Only the file changes: the window's thread may read the rest of the lock.
        held->takeFileOf(fresh);
        Diagnostics::report("BookLock", "the lock file was removed or replaced: made again");
        return {BookLockKeeping::madeAgain, {}};
    case BookLock::Outcome::heldElsewhere:
        heldIsTaken = true;
        Diagnostics::report("BookLock", "the lock file was removed or replaced, and pid " +
                                            fresh.holder().text() + " holds the new one");
        return {BookLockKeeping::takenElsewhere, fresh.holder()};
    case BookLock::Outcome::unusable:
    case BookLock::Outcome::unguarded:
        break;
    }
    Diagnostics::report("BookLock", "the lock file was removed or replaced and cannot be made "
                                    "again (errno " +
                                        std::to_string(fresh.systemErrno()) + ")");
    return {BookLockKeeping::notMadeAgain, {}};
}

void releaseBookLock() {
    const std::lock_guard guard(heldMutex);
    held.reset();
}

void reportHandedOver(const BookLockHolder& holder) {
    Diagnostics::report("BookLock", "the book is open in another copy (pid " + holder.text() +
                                        "): handed over");
}

bool isProcessOfThisProgram(std::int32_t pid) {
    if (pid <= 0)
        return false;
    const auto own = executableOf("self");
    return !own.empty() && executableOf(std::to_string(pid)) == own;
}

} // namespace norvalle
