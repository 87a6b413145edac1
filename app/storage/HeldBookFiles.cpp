// The book's files by device and inode, and the book's size and modification time after
// each write of its own. A file moved over the book, a link put in its place or a folder
// renamed is another inode at the path. A copy written over the open file in place keeps
// the inode but not its size or time of last change: the kernel sets that time at every
// write, and a copy that keeps its source's time takes another file's. With WAL, only a
// checkpoint writes the file, and each one of this book's runs within its own commit.
#include "app/storage/HeldBookFiles.hpp"

#include "app/storage/FileMove.hpp"
#include "app/storage/UtcFileStamp.hpp"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>

namespace norvalle {
namespace {

enum class Look { found, gone, unknown };

// Stats `path`, following links: a link in the book's place names its target's inode.
Look look(const std::filesystem::path& path, struct stat& info) {
    if (::stat(path.c_str(), &info) == 0)
        return Look::found;
    return errno == ENOENT || errno == ENOTDIR ? Look::gone : Look::unknown;
}

bool isSameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::filesystem::path logPath(const std::filesystem::path& book) {
    return book.string() + "-wal";
}

} // namespace

void HeldBookFiles::take(const std::filesystem::path& book,
                         const std::function<bool()>& isOpenedFile) {
    forget();
    struct stat info {};
    if (look(book, info) != Look::found)
        return;
    bookPath_ = book;
    book_ = Identity{info.st_dev, info.st_ino};
    written_ = {info.st_size, info.st_mtim};
    if (look(book.parent_path(), info) == Look::found)
        folder_ = Identity{info.st_dev, info.st_ino};
    isOpenedFile_ = isOpenedFile();
}

void HeldBookFiles::forget() {
    *this = HeldBookFiles();
}

void HeldBookFiles::noteOwnWrite() {
    if (!book_)
        return;
    struct stat info {};
    if (look(bookPath_, info) == Look::found && Identity{info.st_dev, info.st_ino} == *book_)
        written_ = {info.st_size, info.st_mtim};
    if (!log_ && look(logPath(bookPath_), info) == Look::found)
        log_ = Identity{info.st_dev, info.st_ino};
}

std::optional<std::string> HeldBookFiles::change() const {
    if (!book_)
        return std::nullopt;
    struct stat info {};
    if (folder_) {
        switch (look(bookPath_.parent_path(), info)) {
        case Look::gone:
            return "its folder was moved away";
        case Look::found:
            if (Identity{info.st_dev, info.st_ino} != *folder_)
                return "its folder was replaced";
            break;
        case Look::unknown:
            return std::nullopt;
        }
    }
    switch (look(bookPath_, info)) {
    case Look::gone:
        return "its file was moved away";
    case Look::unknown:
        return std::nullopt;
    case Look::found:
        break;
    }
    if (!isOpenedFile_ || Identity{info.st_dev, info.st_ino} != *book_)
        return "another file was put in its place";
    if (info.st_size != written_.size || !isSameTime(info.st_mtim, written_.modified))
        return "another program wrote over its file";
    return std::nullopt;
}

bool HeldBookFiles::holdsLogAtPath() const {
    struct stat info {};
    return log_ && look(logPath(bookPath_), info) == Look::found &&
           Identity{info.st_dev, info.st_ino} == *log_;
}

std::optional<std::filesystem::path> HeldBookFiles::moveLogAside() const {
    const auto stamp = utcFileStamp(std::chrono::system_clock::now());
    const auto stem = (bookPath_.parent_path() / bookPath_.stem()).string() + ".replaced-" + stamp;
    for (int attempt = 1; attempt < 100; ++attempt) {
        const std::filesystem::path target =
            stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".sqlite-wal";
        if (moveWithoutReplacing(logPath(bookPath_), target))
            return target;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace norvalle
