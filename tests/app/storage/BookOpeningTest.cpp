// What the book's opening leaves of a damaged file, and of files that are no book: the
// damaged one goes aside byte for byte with what still reads copied into a new book;
// the others stay exactly as they are, each with its own cause.
#include "app/storage/BookDatabase.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace fixtures;
using ::testing::Contains;
using ::testing::HasSubstr;

GlobalState manyContacts(int count) {
    GlobalState state;
    for (int i = 0; i < count; ++i)
        putContact(state, "c" + std::to_string(1000 + i), "Anne " + std::string(200, 'x'));
    return state;
}

std::string loadFailure(const std::filesystem::path& url, BookUnavailability::Cause& cause) {
    BookDatabase book(url);
    try {
        book.sync([](BookDatabase& db) { return db.loadBook(); });
    } catch (const BookDatabase::Unavailable& unavailable) {
        cause = unavailable.cause;
        return unavailable.reason;
    }
    return "loaded";
}

// A book cut at its end. Cut within its last page's free space, it opens whole; cut
// further, it fails the quick check, so it goes aside as it was before anything is
// written, and the new book holds every row that read. Either way each record is in
// the state or counted: as a row lost with the damage, or as a line that does not
// decode, kept as it is.
TEST(BookOpening, ACutBookGoesAsideWholeAndWhatReadsIsKeptInTheNewBook) {
    const auto whole = manyContacts(600);
    struct Case {
        std::uintmax_t cut;
        bool goesAside;
    };
    for (const auto& c : {Case{60, false}, Case{1000, true}}) {
        TempFolder temp;
        const auto url = temp / "book.sqlite";
        {
            BookDatabase book(url);
            book.sync([](BookDatabase& db) { return db.loadBook(); });
            book.sync([&](BookDatabase& db) { db.storeBook(whole); });
        }
        std::filesystem::resize_file(url, std::filesystem::file_size(url) - c.cut);
        const auto damaged = readFile(url);

        DiagnosticLines diagnostics;
        BookDatabase book(url);
        const auto state = book.sync([](BookDatabase& db) { return db.loadBook(); });
        const auto [salvage, kept, unread] = book.sync([](BookDatabase& db) {
            return std::tuple(db.takeSalvage(), db.takeSetAsideFile(), db.unreadRecordCount());
        });
        for (const auto& [id, contact] : state.contacts)
            EXPECT_EQ(contact, whole.contacts.at(id)) << id;
        if (!c.goesAside) {
            EXPECT_EQ(salvage, std::nullopt) << c.cut;
            EXPECT_EQ(state.contacts.size() + unread, whole.contacts.size()) << c.cut;
            continue;
        }
        ASSERT_TRUE(salvage) << c.cut;
        ASSERT_TRUE(kept) << c.cut;
        EXPECT_TRUE(readFile(*kept) == damaged) << "kept byte for byte, " << c.cut;
        EXPECT_THAT(diagnostics.lines, Contains(HasSubstr("fails its quick check")));
        EXPECT_GT(state.contacts.size(), 0u) << c.cut;
        EXPECT_LT(state.contacts.size(), whole.contacts.size()) << c.cut;
        if (salvage->readToTheEnd) {
            EXPECT_EQ(state.contacts.size() + salvage->unreadRecords + unread,
                      whole.contacts.size())
                << c.cut;
        }

        EXPECT_EQ(SQLiteProbe(url).value("PRAGMA integrity_check"), "ok");
        BookDatabase reopened(url);
        EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.loadBook(); }), state);
        EXPECT_EQ(reopened.sync([](BookDatabase& db) { return db.takeSalvage(); }), std::nullopt);
    }
}

// What stands in the book's place and cannot be opened as a book is left exactly as it
// is, and named: the window tells each in its own words.
TEST(BookOpening, WhatIsNoBookIsLeftAsItIsWithItsOwnCause) {
    using Cause = BookUnavailability::Cause;
    struct Case {
        const char* name;
        void (*plant)(const std::filesystem::path& folder);
        Cause cause;
    };
    const Case cases[] = {
        {"a folder",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(folder / "book.sqlite");
             writeFile(folder / "book.sqlite" / "inside", "kept");
         },
         Cause::bookIsFolder},
        {"a link to nothing",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_symlink(folder / "elsewhere.sqlite", folder / "book.sqlite");
         },
         Cause::bookIsDanglingLink},
        {"a book of a later version whose rows need a column this one does not write",
         [](const std::filesystem::path& folder) {
             writeFile(folder / "book.sqlite", "");
             SQLiteProbe probe(folder / "book.sqlite");
             probe.run("PRAGMA journal_mode = WAL;"
                       "CREATE TABLE line (tbl TEXT NOT NULL, id TEXT NOT NULL, book TEXT, "
                       "account TEXT, tracker TEXT, alive INTEGER NOT NULL DEFAULT 0, "
                       "origin TEXT NOT NULL, PRIMARY KEY (tbl, id)) WITHOUT ROWID;"
                       "CREATE TABLE journal_memory (only INTEGER PRIMARY KEY, epoch INTEGER, "
                       "cursor INTEGER, base INTEGER, version INTEGER, skipped TEXT, "
                       "send_mass_deletion INTEGER, owner TEXT);"
                       "INSERT INTO line (tbl, id, book, origin) VALUES "
                       "('contacts', 'c1', '{}', 'x');"
                       "PRAGMA user_version = 2");
         },
         Cause::newerBook},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        c.plant(temp.path());
        const auto before = folderFiles(temp.path());
        DiagnosticLines diagnostics;
        Cause cause = Cause::fault;
        EXPECT_NE(loadFailure(temp / "book.sqlite", cause), "loaded") << c.name;
        EXPECT_EQ(cause, c.cause) << c.name;
        EXPECT_EQ(folderFiles(temp.path()), before) << c.name << ": the folder changed";
    }
}

// A load after a failed one opens the file anew: once the cause is gone, the first
// retry reads the book.
TEST(BookOpening, ARetryOpensTheBookFromScratch) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes a read-only file";
    TempFolder temp;
    const auto url = temp / "book.sqlite";
    GlobalState state;
    putContact(state, "c1");
    {
        BookDatabase book(url);
        book.sync([](BookDatabase& db) { return db.loadBook(); });
        book.sync([&](BookDatabase& db) { db.storeBook(state); });
    }
    using std::filesystem::perms;
    std::filesystem::permissions(url, perms::owner_read);
    std::filesystem::permissions(temp.path(), perms::owner_read | perms::owner_exec);
    BookDatabase book(url);
    EXPECT_THROW(book.sync([](BookDatabase& db) { return db.loadBook(); }),
                 BookDatabase::Unavailable);
    std::filesystem::permissions(temp.path(), perms::owner_all);
    std::filesystem::permissions(url, perms::owner_read | perms::owner_write);
    EXPECT_EQ(book.sync([](BookDatabase& db) { return db.loadBook(); }), state);
    putContact(state, "c2");
    EXPECT_TRUE(book.sync([&](BookDatabase& db) { return db.storeBook(state); }));
}

} // namespace
} // namespace norvalle
