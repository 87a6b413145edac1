#pragma once

// The files an open book holds and what this copy wrote into them: the book's file, its
// write-ahead log and the data folder. Tells whether the paths still name files holding
// what this copy wrote, so that nothing is written into a book another program put in
// their place, and nothing is taken for another book because a tool touched its times.

#include "app/storage/BookLogMark.hpp"
#include "app/storage/BookWriterMark.hpp"

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace norvalle {

class HeldBookFiles {
public:
    // What the paths name, against what this copy wrote.
    enum class Standing {
        // The files this copy's connection opened, holding what it wrote; also where the
        // paths could not be looked at (the write then meets what keeps it out).
        held,
        // Other files than the connection's hold exactly what it wrote (copied anew in
        // their place): the connection must open them before it writes.
        sameBookElsewhere,
        // The paths name another book, or none.
        replaced,
    };
    struct Look {
        Standing standing = Standing::held;
        // How the paths changed, for the diagnostic line; empty while held.
        std::string change;
    };

    // Right after the connection opened `book`: takes the file at the path, and its folder,
    // as held, with the mark the file's own pages hold. `isOpenedFile` then tells whether
    // the path still names the file the connection opened (asked of the connection itself,
    // after the path was looked at): when it does not, the path changed while the book
    // opened, and it stands replaced.
    void take(const std::filesystem::path& book, const std::function<bool()>& isOpenedFile);
    // Lets go of everything: nothing is held.
    void forget();

    // After a write of this program's own that commits nothing (the connection's setup):
    // the files as they stand now are this copy's.
    void noteOwnWrite();
    // After this copy's own checkpoint: the book's file now holds pages this copy wrote,
    // the mark among them.
    void noteOwnCheckpoint();
    // As a commit of this copy's connection ends, the log then holding `logFrames` frames.
    void noteCommit(std::uint64_t logFrames);
    // After a commit that wrote `mark`.
    void noteMark(const BookWriterMark& mark) { lastMark_ = mark; }

    // Whether the paths still name what this copy wrote. The files' inodes, sizes and
    // times only say when to look: whenever they differ from this copy's last write, the
    // content decides (the mark in the book's own pages, the log's header and last commit
    // frame), and a change of times alone is taken in.
    Look look() const;

    // Whether the log at the book's path is exactly the one this book wrote: after the book
    // was replaced, it belongs to the file that is gone, and replayed into the one in its
    // place it would overwrite that file's pages. A log that came with the file in its
    // place, or a backup's copied over this one, is that file's.
    bool holdsLogAtPath() const;
    // Moves the held log out of the way of the book now at the path, under a name of its
    // own beside it ("book.replaced-20240229T101500Z.sqlite-wal"); none when none was
    // moved.
    std::optional<std::filesystem::path> moveLogAside() const;

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    // A file as stat tells it: which file, and the marks every write leaves.
    struct Stamp {
        Identity identity;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    enum class Seen { found, gone, unknown };
    static Seen stampOf(const std::filesystem::path& path, Stamp& stamp);
    // Takes the files' stamps as they stand after a write of this copy's own.
    void noteStamps();

    // Whether the book's own pages hold a mark this copy could have left there.
    bool isOwnFileMark(const BookFileMark& found) const;
    struct LogReading {
        // The log at the path holds what this copy wrote, given what the file holds.
        bool isOwn = false;
        // Another connection committed into it since this copy's last commit.
        bool othersWrote = false;
    };
    LogReading readLog(const BookFileMark& found) const;
    // Whether the connection's files are those at the paths.
    bool connectionIsAtPaths(const Stamp& book, const std::optional<Stamp>& log) const;

    std::filesystem::path bookPath_;
    std::filesystem::path logPath_;
    std::optional<Identity> book_;
    std::optional<Identity> folder_;
    // The files as this copy last wrote or confirmed them; a look that finds the same
    // content under new times takes the new times.
    mutable std::optional<Stamp> bookStamp_;
    mutable std::optional<Stamp> logStamp_;
    // The mark the book's pages held when it was opened.
    BookFileMark markAtOpen_;
    // The log's checkpoint sequence when the book was opened, while this copy wrote none.
    std::optional<std::uint32_t> sequenceAtOpen_;
    // The mark of this copy's last commit, and the log as the last commit of this copy's
    // connection left it (or the last one in it at opening).
    std::optional<BookWriterMark> lastMark_;
    std::optional<BookLogMark> log_;
    // The log file the connection writes, once there is one.
    std::optional<Identity> logFile_;
    // The commit of this run whose mark the file's own pages held after its last
    // checkpoint: a checkpoint of another connection only carries the file forward.
    std::uint64_t checkpointedCommit_ = 0;
    // The path named another file than the connection's from the start.
    bool isOpenedFile_ = true;
};

} // namespace norvalle
