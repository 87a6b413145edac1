// A book set aside on file systems that refuse to rename without replacing (the NFS
// client, some FUSE file systems), or refuse links too: it moves by a link, else by a
// checked copy; where it cannot move at all, no new book takes its place and nothing is
// written to it.
#include "app/storage/BookDatabase.hpp"
#include "app/storage/BookFile.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <cerrno>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace norvalle {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Move calls that fail as such a file system makes them fail: each refuses with its errno
// (0: the system's own call), only for paths with `refusedEnding` when it is set. A
// corrupting write puts one byte wrong in what it writes. Each counts its calls.
struct RefusingMoves {
    static inline int renameErrno = 0, linkErrno = 0, writeErrno = 0;
    static inline bool corruptingWrite = false;
    static inline std::string refusedEnding;
    static inline int renames = 0, links = 0, writes = 0;

    static bool refuses(const char* path, int error) {
        return error != 0 && std::string_view(path).ends_with(refusedEnding);
    }
    static int rename(const char* from, const char* to) {
        ++renames;
        if (refuses(from, renameErrno)) {
            errno = renameErrno;
            return -1;
        }
        return FileMoveCalls::system().renameWithoutReplacing(from, to);
    }
    static int link(const char* from, const char* to) {
        ++links;
        if (refuses(from, linkErrno)) {
            errno = linkErrno;
            return -1;
        }
        return FileMoveCalls::system().link(from, to);
    }
    static ssize_t write(int descriptor, const void* bytes, std::size_t count) {
        ++writes;
        if (writeErrno != 0) {
            errno = writeErrno;
            return -1;
        }
        if (!corruptingWrite)
            return FileMoveCalls::system().write(descriptor, bytes, count);
        std::string wrong(static_cast<const char*>(bytes), count);
        wrong[count / 2] ^= 0x01;
        return FileMoveCalls::system().write(descriptor, wrong.data(), count);
    }
    static constexpr FileMoveCalls calls{rename, link, write};

    struct Refusals {
        int rename = 0, link = 0, write = 0;
        bool corrupting = false;
        const char* ending = "";
    };
    static void refuse(const Refusals& refusals) {
        renameErrno = refusals.rename;
        linkErrno = refusals.link;
        writeErrno = refusals.write;
        corruptingWrite = refusals.corrupting;
        refusedEnding = refusals.ending;
        renames = links = writes = 0;
    }
};

// The folder's files with what they hold, but for the -shm index, which SQLite writes
// when it opens the file and rebuilds from the log: only where it is counts.
std::map<std::string, std::string> filesButIndex(const std::filesystem::path& folder) {
    auto files = folderFiles(folder);
    for (auto& [name, contents] : files)
        if (name.ends_with("-shm"))
            contents = "(index)";
    return files;
}

class BookSetAsideMovesTest : public ::testing::Test {
protected:
    ~BookSetAsideMovesTest() override { RefusingMoves::refuse({}); }

    // Opens the book as a load does: a damaged one goes aside, what reads of it kept.
    static BookFile::Opening openAsALoad(BookFile& file) {
        const auto opening = file.open();
        const bool damaged = opening == BookFile::Opening::damaged ||
                             (opening == BookFile::Opening::opened && !file.isIntact());
        return damaged ? file.setAsideKeepingWhatReads(file.damage()).first : opening;
    }

    // The set-aside files by their suffix.
    std::map<std::string, std::string> setAsideFiles() {
        std::map<std::string, std::string> kept;
        for (const auto& [name, contents] : filesButIndex(folder))
            if (name.find(".unreadable-") != std::string::npos)
                kept[name.substr(name.find(".sqlite"))] = contents;
        return kept;
    }

    TempFolder temp;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path url = folder / "book.sqlite";
};

TEST_F(BookSetAsideMovesTest, MovesByLinkElseByCheckedCopyElseLeavesTheBookClosedAndUnchanged) {
    using Refusals = RefusingMoves::Refusals;
    struct Case {
        const char* name;
        Refusals refusals;
        bool movesAside;
        bool triesLinks;
        bool copies;
    };
    const Case cases[] = {
        {"renamed as usual", {}, true, false, false},
        {"NFS: no rename without replacing", {.rename = EINVAL}, true, true, false},
        {"no renameat2 call", {.rename = ENOSYS}, true, true, false},
        {"no links either", {.rename = EOPNOTSUPP, .link = EPERM}, true, true, true},
        {"no links offered", {.rename = EINVAL, .link = EOPNOTSUPP}, true, true, true},
        {"no link call", {.rename = EINVAL, .link = ENOSYS}, true, true, true},
        {"the copy does not fit",
         {.rename = EINVAL, .link = EPERM, .write = ENOSPC},
         false,
         true,
         true},
        {"the copy does not read back the same",
         {.rename = EINVAL, .link = EPERM, .corrupting = true},
         false,
         true,
         true},
        {"a rename that fails otherwise is no refusal", {.rename = EIO}, false, false, false},
        {"only the log cannot move", {.rename = EIO, .ending = "-wal"}, false, false, false},
        {"only the index cannot move",
         {.rename = EINVAL, .link = EPERM, .write = EIO, .ending = "-shm"},
         false,
         true,
         true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        writeFile(url, std::string(4096, 'x'));
        writeFile(url.string() + "-wal", "wal bytes");
        writeFile(url.string() + "-shm", "shm bytes");
        const auto before = filesButIndex(folder);
        RefusingMoves::refuse(c.refusals);

        DiagnosticLines diagnostics;
        BookFile file(url, RefusingMoves::calls);
        const auto opening = openAsALoad(file);
        EXPECT_EQ(RefusingMoves::links > 0, c.triesLinks) << c.name;
        EXPECT_EQ(RefusingMoves::writes > 0, c.copies) << c.name;
        if (c.movesAside) {
            EXPECT_EQ(opening, BookFile::Opening::rebuilt) << c.name;
            EXPECT_EQ(setAsideFiles(), (std::map<std::string, std::string>{
                                           {".sqlite", before.at("book.sqlite")},
                                           {".sqlite-wal", before.at("book.sqlite-wal")},
                                           {".sqlite-shm", before.at("book.sqlite-shm")}}))
                << c.name << ": kept byte for byte";
            EXPECT_TRUE(file.takeSetAsideFile()) << c.name;
            EXPECT_EQ(SQLiteProbe(url).value("PRAGMA user_version"), "1") << c.name;
            continue;
        }
        EXPECT_EQ(opening, BookFile::Opening::unavailable) << c.name;
        EXPECT_FALSE(file.isOpen()) << c.name;
        EXPECT_EQ(file.unavailableCause(), BookUnavailability::Cause::damagedBookNotMovedAside)
            << c.name;
        ASSERT_TRUE(file.unavailableFault()) << c.name;
        EXPECT_EQ(file.unavailableFault()->folder, folder) << c.name;
        EXPECT_EQ(file.takeSetAsideFile(), std::nullopt) << c.name;
        EXPECT_EQ(filesButIndex(folder), before)
            << c.name << ": no new book, every file where and as it was";
        EXPECT_THAT(diagnostics.lines, Contains(HasSubstr("could not be moved aside"))) << c.name;
    }
}

// The bug this guards against: a damaged book that did not move had the rows that still
// read written back into it. Now it stays closed, byte for byte, and the load says why.
TEST_F(BookSetAsideMovesTest, ADamagedBookThatCannotMoveIsNeverWrittenTo) {
    {
        BookDatabase book(url);
        book.sync([](BookDatabase& db) { return db.loadBook(); });
        GlobalState state;
        for (int i = 0; i < 400; ++i) {
            const std::string id = "c" + std::to_string(1000 + i);
            state.contacts.insert_or_assign(
                id, Stamped<Contact>(Contact{id, "Anne " + std::string(200, 'x'), {}, {}, {}},
                                     "2025-03-14T09:00:00.000Z", "mac-1"));
        }
        book.sync([&](BookDatabase& db) { db.storeBook(state); });
    }
    std::filesystem::resize_file(url, std::filesystem::file_size(url) - 1000);
    const auto before = folderFiles(folder);
    RefusingMoves::refuse({.rename = EINVAL, .link = EPERM, .write = EIO});

    BookFile file(url, RefusingMoves::calls);
    EXPECT_EQ(openAsALoad(file), BookFile::Opening::unavailable);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.unavailableCause(), BookUnavailability::Cause::damagedBookNotMovedAside);
    // Beside the book only the empty log and the index its reading made.
    const auto after = folderFiles(folder);
    EXPECT_EQ(after.at("book.sqlite"), before.at("book.sqlite")) << "kept byte for byte";
    EXPECT_EQ(after.at("book.sqlite-wal"), contentsOf("")) << "nothing written";
    EXPECT_EQ(after.size(), 3u) << "no copy left, nothing set aside";

    // Moved by the user, the book makes way for a new one at the next opening.
    for (const std::string suffix : {"", "-wal", "-shm"})
        std::filesystem::rename(url.string() + suffix, temp / ("kept.sqlite" + suffix));
    EXPECT_EQ(file.open(), BookFile::Opening::opened);
    EXPECT_TRUE(file.isNew());
}

// Why no log may stay beside a new book: SQLite takes a log at the book's name as the
// book's own, nothing ties the two. Beside a new, empty book it is dropped, and beside
// another book its transactions are replayed into that book.
TEST_F(BookSetAsideMovesTest, SQLiteTakesALogAtTheBooksNameAsTheBooksOwn) {
    std::filesystem::create_directories(folder);
    const auto other = folder / "other.sqlite";
    writeFile(other, "");
    SQLiteProbe otherBook(other);
    otherBook.run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                  "CREATE TABLE kept (body TEXT); INSERT INTO kept VALUES ('in the log only')");
    const std::string log = readFile(other.string() + "-wal");
    ASSERT_FALSE(log.empty());

    writeFile(url, "");
    writeFile(url.string() + "-wal", log);
    SQLiteProbe(url).run("PRAGMA journal_mode = WAL; CREATE TABLE mine (body TEXT)");
    EXPECT_EQ(SQLiteProbe(url).rows("SELECT name FROM sqlite_master"),
              std::vector<std::string>{"mine"})
        << "the log beside the empty book was dropped";

    writeFile(url.string() + "-wal", log);
    EXPECT_EQ(SQLiteProbe(url).rows("SELECT name FROM sqlite_master"),
              std::vector<std::string>{"kept"})
        << "another book's transactions replayed into this one";
}

} // namespace
} // namespace norvalle
