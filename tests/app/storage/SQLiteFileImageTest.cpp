// The pages of a database file and its write-ahead log, checked page by page against the
// file SQLite itself makes of the same two files when it recovers the log and writes it
// back.
#include "app/storage/SQLiteFileImage.hpp"

#include "tests/app/storage/MadeBook.hpp"
#include "tests/support/HostileFile.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// SQLite looks for the log under the database's own name with `-wal` added, so a copied log has to
// be renamed along with its file.
std::filesystem::path logOf(const std::filesystem::path& file) {
    return file.string() + "-wal";
}

// The database SQLite makes of a copy of `file` and its log: the log recovered as SQLite
// recovers it, written back into the file.
std::string writtenBackCopy(const std::filesystem::path& file, const std::filesystem::path& copy) {
    // The checkpoint below changes the files it runs on, and the test still compares against the
    // originals afterwards, so it runs on a copy. `copy_file` throws if `copy` already exists.
    std::filesystem::copy_file(file, copy);
    if (std::filesystem::exists(logOf(file)))
        std::filesystem::copy_file(logOf(file), logOf(copy));
    // TRUNCATE writes the recovered frames into the database file and empties the log, so the file
    // read next holds the whole result by itself.
    SQLiteProbe(copy).run("PRAGMA wal_checkpoint(TRUNCATE)");
    return readFile(copy);
}

void flipByte(const std::filesystem::path& file, std::uint64_t offset) {
    const auto bytes = readFile(file);
    // Inverting all eight bits changes the byte whatever it was; `at` throws for an offset past
    // the end.
    overwrite(file, offset, std::string(1, static_cast<char>(~bytes.at(offset))));
}

std::string pageOf(const SQLiteFileImage& image, std::uint32_t number) {
    const auto page = image.page(number);
    // The text for an absent page is far shorter than a page, so comparing it with real page bytes
    // fails.
    return page ? std::string(page->begin(), page->end()) : "(absent)";
}

// Transactions after the last write-back, each over many pages.
void changeLines(MadeBook& book) {
    book.run("UPDATE line SET alive = 1 - alive WHERE id LIKE 'id-1%'");
    // 6000 characters do not fit in one 4096-byte page, so this row brings overflow pages into the
    // log.
    book.run("INSERT INTO line VALUES ('tasks', 'new', '" + std::string(6000, 'n') +
             "', NULL, NULL, 1)");
    book.run("DELETE FROM line WHERE id LIKE 'id-2%'");
}

TEST(SQLiteFileImage, PagesAreTheOnesSQLiteRecoversFromTheLog) {
    struct Case {
        const char* name;
        // Writes after the book's last write-back, closes it and leaves the log as a crash
        // or a disk might.
        std::function<void(MadeBook&, const std::filesystem::path& log)> leaveLog;
        bool readsLog;
    } cases[] = {
        {"committed transactions not yet written back",
         [](MadeBook& book, const auto&) {
             changeLines(book);
             book.closeKeepingLog();
         },
         true},
        {"a last transaction whose commit frame is torn",
         [](MadeBook& book, const auto& log) {
             changeLines(book);
             book.run("UPDATE line SET alive = 1 - alive");
             book.closeKeepingLog();
             // The log ends with the commit frame of the last UPDATE. Losing 100 of its 24 + 4096
             // bytes leaves that transaction without a commit, so recovery drops all of it and
             // keeps the ones from `changeLines`.
             cutFile(log, 100);
         },
         true},
        {"a last transaction with a changed byte in its first frame",
         [](MadeBook& book, const auto& log) {
             changeLines(book);
             // Frames are appended, so the log's size now is the offset at which the next
             // transaction's first frame will begin.
             const auto before = std::filesystem::file_size(log);
             book.run("UPDATE line SET alive = 1 - alive");
             book.closeKeepingLog();
             // Skips the 24-byte frame header and lands 100 bytes into the page it carries. The
             // frame's checksum then fails, and recovery stops there, at the end of the earlier
             // transactions.
             flipByte(log, before + 24 + 100);
         },
         true},
        {"frames of an earlier generation after the last one's",
         [](MadeBook& book, const auto& log) {
             changeLines(book);
             // Bytes 16 to 23 of the log header are its two salts, which every frame repeats. A
             // frame whose salts differ from the header's belongs to an earlier generation.
             const auto salts = readFile(log).substr(16, 8);
             // Once all frames are written back, the next write starts again at the head of the
             // log with new salts. The one-row UPDATE overwrites only a few frames, so older ones
             // remain behind it and must not be read.
             book.run("PRAGMA wal_checkpoint(PASSIVE)");
             book.run("UPDATE line SET alive = 1 - alive WHERE id = 'id-1'");
             book.closeKeepingLog();
             EXPECT_NE(readFile(log).substr(16, 8), salts) << "the log started again";
         },
         true},
        {"a log header that fails its checksum",
         [](MadeBook& book, const auto& log) {
             changeLines(book);
             book.closeKeepingLog();
             // The header's checksum covers its first 24 bytes, so a change at offset 12 makes the
             // whole log invalid; the pages expected are those of the last write-back.
             flipByte(log, 12);
         },
         false},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const auto path = temp / "book.sqlite";
        {
            MadeBook book(path);
            book.fill();
            // With everything so far written back, the log adds only what `leaveLog` writes.
            book.checkpoint();
            c.leaveLog(book, logOf(path));
        }
        const auto opening = SQLiteFileImage::open(path);
        ASSERT_TRUE(opening.image) << c.name;
        const auto& image = *opening.image;
        EXPECT_EQ(image.readsLog(), c.readsLog) << c.name;
        const auto writtenBack = writtenBackCopy(path, temp / "copy.sqlite");
        if (c.readsLog) {
            // Without a difference here, an image that ignored the log would pass the page
            // comparison too.
            EXPECT_NE(readFile(path), writtenBack) << c.name << ": the log changes the file";
        }
        ASSERT_EQ(image.pageSize(), 4096u) << c.name;
        ASSERT_EQ(std::uint64_t{image.pageCount()} * 4096, writtenBack.size()) << c.name;
        // Pages are numbered from 1, so page 3 starts at byte 2 * 4096 = 8192. Page 0 and the page
        // after the last are checked as absent below.
        for (std::uint32_t number = 1; number <= image.pageCount(); ++number)
            ASSERT_TRUE(pageOf(image, number) == writtenBack.substr((number - 1) * 4096, 4096))
                << c.name << ": page " << number;
        EXPECT_FALSE(image.page(0)) << c.name;
        EXPECT_FALSE(image.page(image.pageCount() + 1)) << c.name;
    }
}

TEST(SQLiteFileImage, ThePageSizeIsTheHeadersElseTheLogsElse4096) {
    TempFolder temp;
    const auto made = temp / "made.sqlite";
    {
        // Made with a page size other than the 4096 fallback, so the result shows where the size
        // came from.
        MadeBook book(made, 1024);
        book.fill();
        book.closeKeepingLog();
    }
    struct Case {
        const char* name;
        bool headerKept;
        bool logKept;
        std::uint32_t pageSize;
    } cases[] = {
        {"the header's", true, true, 1024},
        {"the header's, with no log", true, false, 1024},
        {"the log's, with the header gone", false, true, 1024},
        {"4096, with neither", false, false, 4096},
    };
    for (const auto& c : cases) {
        const auto path = temp / (std::string(c.name) + ".sqlite");
        std::filesystem::copy_file(made, path);
        // SQLite's database header is the first 100 bytes, the page size among them; the log
        // header keeps a page size of its own.
        if (!c.headerKept)
            overwrite(path, 0, std::string(100, '\0'));
        if (c.logKept)
            std::filesystem::copy_file(logOf(made), logOf(path));
        const auto opening = SQLiteFileImage::open(path);
        ASSERT_TRUE(opening.image) << c.name;
        EXPECT_EQ(opening.image->pageSize(), c.pageSize) << c.name;
        // A lost database header does not keep a valid log from being read.
        EXPECT_EQ(opening.image->readsLog(), c.logKept) << c.name;
    }
}

TEST(SQLiteFileImage, ACutFileHasItsLastPageAbsent) {
    TempFolder temp;
    const auto path = temp / "book.sqlite";
    // The temporary book is destroyed at the end of this statement, so it is closed before its
    // file is read and cut.
    MadeBook(path).fill();
    const auto whole = readFile(path);
    const auto pages = static_cast<std::uint32_t>(whole.size() / 4096);
    cutFile(path, 100);
    const auto opening = SQLiteFileImage::open(path);
    ASSERT_TRUE(opening.image);
    // The short page still counts, although it cannot be read: the count rounds up.
    EXPECT_EQ(opening.image->pageCount(), pages);
    EXPECT_FALSE(opening.image->page(pages)) << "the short page";
    // The page before the cut is untouched. With 10 pages, page 9 starts at 8 * 4096.
    EXPECT_TRUE(pageOf(*opening.image, pages - 1) == whole.substr((pages - 2) * 4096, 4096));
}

TEST(SQLiteFileImage, FilesThatDoNotOpenAreToldApartByTheirErrno) {
    TempFolder temp;
    const auto path = temp / "book.sqlite";
    auto missing = SQLiteFileImage::open(path);
    EXPECT_FALSE(missing.image);
    EXPECT_EQ(missing.error, ENOENT);
    // `unopened` tells which of the two files failed, the database here and the log in the last
    // loop.
    EXPECT_EQ(missing.unopened, path);

    const auto errnoOf = [](HostileFile kind) {
        return kind == HostileFile::folder ? EISDIR : EINVAL;
    };
    for (auto kind : everyHostileFile) {
        placeHostileFile(kind, path);
        auto opening = SQLiteFileImage::open(path);
        EXPECT_FALSE(opening.image) << int(kind);
        EXPECT_EQ(opening.error, errnoOf(kind)) << int(kind);
        EXPECT_EQ(opening.unopened, path) << int(kind);
    }
    // Clears the last hostile file, whichever kind it is, so that a real book can be made at the
    // same path.
    std::filesystem::remove_all(path);
    MadeBook(path).fill();
    for (auto kind : everyHostileFile) {
        // The database itself is good now, so the failure can only come from the log.
        placeHostileFile(kind, logOf(path));
        auto opening = SQLiteFileImage::open(path);
        EXPECT_FALSE(opening.image) << "log " << int(kind);
        EXPECT_EQ(opening.error, errnoOf(kind)) << "log " << int(kind);
        EXPECT_EQ(opening.unopened, logOf(path)) << "log " << int(kind);
        std::filesystem::remove_all(logOf(path));
    }
}

} // namespace
} // namespace norvalle
