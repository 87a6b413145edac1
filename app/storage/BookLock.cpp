// The single-instance lock on the book: the data folder's flock and the lock file's.
#include "app/storage/BookLock.hpp"

#include "app/storage/FolderLockHolder.hpp"
#include "core/base/Diagnostics.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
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

bool isLiveProcess(std::int32_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The data folder's own lock, taken before the lock file's: an open descriptor of the
// folder, locked whole.
struct FolderLock {
    int descriptor = -1;        // -1 where the folder is not locked by this process
    bool heldElsewhere = false; // another open descriptor held it for the whole patience
};

// Said once a process: every later take meets the same file system.
std::atomic_flag toldFolderNotLocked = ATOMIC_FLAG_INIT;

FolderLock notLockingFolder(const std::string& why) {
    if (!toldFolderNotLocked.test_and_set())
        Diagnostics::report("BookLock",
                            why + ": the lock file alone keeps a second copy out of the book");
    return {};
}

FolderLock lockFolder(const std::filesystem::path& dataFolder,
                      std::chrono::steady_clock::time_point deadline, const BookLockCalls& calls) {
    const int descriptor = ::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        // A missing folder, or a file in its place, is told by the lock file's own open.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return notLockingFolder("the data folder does not open (errno " + std::to_string(errno) +
                                ")");
    }
    while (true) {
        if (calls.whole(descriptor) == 0)
            return {descriptor, false};
        const int error = errno;
        if (error != EWOULDBLOCK && error != EAGAIN) {
            // ENOLCK, EOPNOTSUPP, ENOSYS where the file system has no flock; EBADF on NFS,
            // which locks only what is open for writing.
            ::close(descriptor);
            return notLockingFolder("the data folder cannot be locked (errno " +
                                    std::to_string(error) + ")");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor);
            return {-1, true};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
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
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const FolderLock folder = lockFolder(dataFolder, deadline, calls);
    // The copy that holds the folder holds the book, whatever became of its lock file:
    // none is made or locked beside it.
    if (folder.heldElsewhere)
        return BookLock(Outcome::heldElsewhere, -1, holderOfBook(dataFolder));
    BookLock lock = takeLockFile(dataFolder, deadline, calls);
    if (lock.outcome_ == Outcome::locked)
        lock.folderDescriptor_ = folder.descriptor;
    else if (folder.descriptor >= 0)
        ::close(folder.descriptor);
    return lock;
}

BookLock BookLock::takeLockFile(const std::filesystem::path& dataFolder,
                                const BookLockCalls& calls) {
    return takeLockFile(dataFolder, std::chrono::steady_clock::now(), calls);
}

BookLock BookLock::takeLockFile(const std::filesystem::path& dataFolder,
                                std::chrono::steady_clock::time_point deadline,
                                const BookLockCalls& calls) {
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
    : outcome_(other.outcome_), folderDescriptor_(other.folderDescriptor_),
      descriptor_(other.descriptor_), holder_(std::move(other.holder_)),
      systemErrno_(other.systemErrno_) {
    other.folderDescriptor_ = -1;
    other.descriptor_ = -1;
}

BookLock& BookLock::operator=(BookLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (folderDescriptor_ >= 0)
            ::close(folderDescriptor_);
        outcome_ = other.outcome_;
        folderDescriptor_ = other.folderDescriptor_;
        descriptor_ = other.descriptor_;
        holder_ = std::move(other.holder_);
        systemErrno_ = other.systemErrno_;
        other.folderDescriptor_ = -1;
        other.descriptor_ = -1;
    }
    return *this;
}

BookLock::~BookLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (folderDescriptor_ >= 0)
        ::close(folderDescriptor_);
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

bool acquireBookLock(const std::filesystem::path& dataFolder,
                     const std::function<bool(std::optional<std::int32_t>)>& handOver,
                     std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        auto lock = BookLock::take(dataFolder, std::chrono::milliseconds(0));
        if (lock.outcome() != BookLock::Outcome::heldElsewhere) {
            hold(std::move(lock), dataFolder);
            return false;
        }
        if (handOver && handOver(lock.holder().pid)) {
            reportHandedOver(lock.holder());
            return true;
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
            return false;
        }
        // A copy that is still starting listens only once its window exists.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

const BookLock& holdBookLock(const std::filesystem::path& dataFolder) {
    const std::lock_guard guard(heldMutex);
    if (!held || held->outcome() != BookLock::Outcome::locked || heldIsTaken) {
        // Let go first: a folder this process still held would refuse it its own take.
        held.reset();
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
    // The folder stays locked by this process: only the file is made again.
    BookLock fresh = BookLock::takeLockFile(dataFolder);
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

BookLockHolder holderOfBook(const std::filesystem::path& dataFolder) {
    BookLockHolder named = BookLockHolder::read(dataFolder);
    if (!named.isOnThisMachine() || (named.pid && isLiveProcess(*named.pid)))
        return named;
    if (const auto pid = processLockingFolder(dataFolder))
        return {pid, std::nullopt};
    return named;
}

bool isProcessOfThisProgram(std::int32_t pid) {
    if (pid <= 0)
        return false;
    const auto own = executableOf("self");
    return !own.empty() && executableOf(std::to_string(pid)) == own;
}

} // namespace norvalle
