#pragma once

// The files an open book holds, as they stood when its connection opened them and after
// its last own write: the book's file, its write-ahead log and the data folder. Tells
// whether their paths still name them, so that nothing is written into a file that
// another program moved away, put in their place or wrote over.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace norvalle {

class HeldBookFiles {
public:
    // Right after the connection opened `book`: takes the file at the path, and its folder,
    // as held. `isOpenedFile` then tells whether the path still names the file the
    // connection opened (asked of the connection itself, after the path was looked at):
    // when it does not, the path changed while the book opened, and change() says so.
    void take(const std::filesystem::path& book, const std::function<bool()>& isOpenedFile);
    // Lets go of everything: nothing is held.
    void forget();

    // After a write of this program's own (a commit, the connection's setup): the book's
    // file as it stands now is what it wrote, and the log beside it, once there is one,
    // is the book's own.
    void noteOwnWrite();

    // How the paths no longer name the files held, for the diagnostic line; none while
    // they do, while nothing is held, and where a path cannot be looked at (the write
    // then meets what keeps it out). Another program's write is told by the book's size or
    // modification time, which only a write changes: a write of this program's own since
    // the last noteOwnWrite would count as one.
    std::optional<std::string> change() const;

    // Whether the log at the book's path is the one this book wrote: after the book was
    // replaced, it belongs to the file that is gone, and replayed into the one in its
    // place it would overwrite that file's pages.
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
    struct Written {
        off_t size = 0;
        timespec modified{};
    };

    std::filesystem::path bookPath_;
    std::optional<Identity> book_;
    std::optional<Identity> folder_;
    std::optional<Identity> log_;
    Written written_;
    // The path named another file than the connection's from the start.
    bool isOpenedFile_ = true;
};

} // namespace norvalle
