// The book's files by device and inode, the marks every write leaves on them (size, times of
// last change), and what this copy wrote into them. The marks only say whether anything
// touched the files since this copy's last write: a `touch`, a chmod, a reader, a checkpoint
// by another connection and a copy over the book all leave new times. The content then
// decides: the writer's mark in the book file's own pages (a checkpoint only ever copies this
// run's later commits there), and the log's header with the frame of the last commit, whose
// cumulative checksum covers every frame before it.
#include "app/storage/HeldBookFiles.hpp"

#include "app/storage/FileMove.hpp"
#include "app/storage/UtcFileStamp.hpp"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>

namespace norvalle {
namespace {

bool isSameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool HeldBookFiles::Stamp::operator==(const Stamp& other) const {
    return identity == other.identity && size == other.size &&
           isSameTime(modified, other.modified) && isSameTime(changed, other.changed);
}

// Stats `path`, following links: a link in the book's place names its target's inode.
HeldBookFiles::Seen HeldBookFiles::stampOf(const std::filesystem::path& path, Stamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Seen::gone : Seen::unknown;
    stamp = {{info.st_dev, info.st_ino}, info.st_size, info.st_mtim, info.st_ctim};
    return Seen::found;
}

void HeldBookFiles::take(const std::filesystem::path& book,
                         const std::function<bool()>& isOpenedFile) {
    forget();
    Stamp stamp;
    if (stampOf(book, stamp) != Seen::found)
        return;
    bookPath_ = book;
    logPath_ = book.string() + "-wal";
    book_ = stamp.identity;
    bookStamp_ = stamp;
    if (stampOf(logPath_, stamp) == Seen::found)
        logStamp_ = stamp;
    if (stampOf(book.parent_path(), stamp) == Seen::found)
        folder_ = stamp.identity;
    markAtOpen_ = BookFileMark::read(book);
    // A log left by a run that ended without its checkpoint is taken as this copy's own,
    // up to its last commit.
    if (const auto frames = committedFrames(logPath_))
        log_ = BookLogMark::read(logPath_, *frames);
    sequenceAtOpen_ = logSequence(logPath_);
    isOpenedFile_ = isOpenedFile();
}

void HeldBookFiles::forget() {
    *this = HeldBookFiles();
}

void HeldBookFiles::noteStamps() {
    if (!book_)
        return;
    Stamp stamp;
    if (stampOf(bookPath_, stamp) == Seen::found && stamp.identity == *book_)
        bookStamp_ = stamp;
    if (stampOf(logPath_, stamp) == Seen::found) {
        if (!logFile_)
            logFile_ = stamp.identity;
        if (stamp.identity == *logFile_)
            logStamp_ = stamp;
    }
}

void HeldBookFiles::noteOwnWrite() {
    noteStamps();
    // The connection's setup wrote the file's header: what it holds now is this copy's.
    if (book_ && checkpointedCommit_ == 0)
        markAtOpen_ = BookFileMark::read(bookPath_);
}

void HeldBookFiles::noteOwnCheckpoint() {
    noteStamps();
    const auto found = BookFileMark::read(bookPath_);
    if (found.mark && lastMark_ && found.mark->run == lastMark_->run)
        checkpointedCommit_ = std::max(checkpointedCommit_, found.mark->commit);
}

void HeldBookFiles::noteCommit(std::uint64_t logFrames) {
    noteStamps();
    log_ = BookLogMark::read(logPath_, logFrames);
}

bool HeldBookFiles::isOwnFileMark(const BookFileMark& found) const {
    if (found.mark && lastMark_ && found.mark->run == lastMark_->run)
        return found.mark->commit >= checkpointedCommit_ && found.mark->commit <= lastMark_->commit;
    // Until this run's mark reached the file, the file holds what it held at opening.
    return checkpointedCommit_ == 0 && found == markAtOpen_;
}

HeldBookFiles::LogReading HeldBookFiles::readLog(const BookFileMark& found) const {
    const auto sequence = logSequence(logPath_);
    const auto ownSequence = log_ ? std::optional(log_->sequence()) : sequenceAtOpen_;
    // SQLite starts a log over only once every commit in it is in the file: a later
    // sequence is another connection's writes after all of this copy's. An older log put
    // back, a backup's, never has one.
    if (sequence && (!ownSequence || *sequence > *ownSequence))
        return {true, true};
    // This copy's log, maybe with another connection's commits after its own.
    const bool extends = log_ && BookLogMark::read(logPath_, log_->frames) == log_;
    if (extends) {
        Stamp log;
        const bool longer =
            stampOf(logPath_, log) == Seen::found && logStamp_ && log.size > logStamp_->size;
        return {true, longer};
    }
    // A log a checkpoint emptied, every commit of this copy in the file.
    const auto empty = holdsNoCommit(logPath_);
    const bool fileHoldsEveryCommit = lastMark_ ? found.mark == lastMark_ : found == markAtOpen_;
    return {empty && *empty && fileHoldsEveryCommit, false};
}

bool HeldBookFiles::connectionIsAtPaths(const Stamp& book, const std::optional<Stamp>& log) const {
    if (book.identity != *book_)
        return false;
    // A log removed or put anew: the connection's commits would go to a file no path names.
    return !logFile_ || (log && log->identity == *logFile_);
}

HeldBookFiles::Look HeldBookFiles::look() const {
    if (!book_)
        return {};
    Stamp stamp;
    if (folder_) {
        switch (stampOf(bookPath_.parent_path(), stamp)) {
        case Seen::gone:
            return {Standing::replaced, "its folder was moved away"};
        case Seen::found:
            if (stamp.identity != *folder_)
                return {Standing::replaced, "its folder was replaced"};
            break;
        case Seen::unknown:
            return {};
        }
    }
    Stamp book;
    switch (stampOf(bookPath_, book)) {
    case Seen::gone:
        return {Standing::replaced, "its file was moved away"};
    case Seen::unknown:
        return {};
    case Seen::found:
        break;
    }
    if (!isOpenedFile_)
        return {Standing::replaced, "another file was put in its place"};
    std::optional<Stamp> log;
    switch (stampOf(logPath_, stamp)) {
    case Seen::found:
        log = stamp;
        break;
    case Seen::gone:
        break;
    case Seen::unknown:
        return {};
    }
    if (book == bookStamp_ && log == logStamp_)
        return {};

    // Something touched the files since this copy's last write: what they hold decides.
    const BookFileMark found = BookFileMark::read(bookPath_);
    if (found.reading == BookFileMark::Reading::notLooked)
        return {};
    const LogReading logReading = readLog(found);
    // Another connection that wrote the book since may have checkpointed its own commits,
    // whose mark is its own.
    const bool ownFile = isOwnFileMark(found) || (logReading.othersWrote &&
                                                  found.reading != BookFileMark::Reading::notABook);
    if (ownFile && logReading.isOwn) {
        if (!connectionIsAtPaths(book, log))
            return {Standing::sameBookElsewhere, "its files were copied anew at their paths"};
        bookStamp_ = book;
        logStamp_ = log;
        return {};
    }
    if (book.identity != *book_)
        return {Standing::replaced, "another file was put in its place"};
    return {Standing::replaced,
            ownFile ? "another program wrote over its log" : "another program wrote over its file"};
}

bool HeldBookFiles::holdsLogAtPath() const {
    Stamp stamp;
    if (!logFile_ || stampOf(logPath_, stamp) != Seen::found || stamp.identity != *logFile_)
        return false;
    // Written over in place with another log (a backup's), it is the book's at the path.
    return !log_ || BookLogMark::read(logPath_, log_->frames) == log_;
}

std::optional<std::filesystem::path> HeldBookFiles::moveLogAside() const {
    const auto stamp = utcFileStamp(std::chrono::system_clock::now());
    const auto stem = (bookPath_.parent_path() / bookPath_.stem()).string() + ".replaced-" + stamp;
    for (int attempt = 1; attempt < 100; ++attempt) {
        const std::filesystem::path target =
            stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".sqlite-wal";
        if (moveWithoutReplacing(logPath_, target))
            return target;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace norvalle
