// What the book's opening leaves of a damaged file, and of files that are no book: the
// damaged one goes aside byte for byte with what still reads copied into a new book;
// the others stay exactly as they are, each with its own cause.
#include "app/storage/BookDatabase.hpp"
#include "tests/core/journal/LineFixtures.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/WithoutPermissionOverride.hpp"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tuple>

namespace norvalle {
namespace {

using namespace fixtures;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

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

// A book cut at its end or with a page zeroed. Cut within its last page's free space, it
// opens whole; damaged further, it goes aside as it was before anything is written, and
// the new book holds every row that still reads, from the pages SQLite's reading does
// not reach as well. Either way each record is in the state or counted: as a row lost
// with the damage (estimated for a page that does not read), or as a line that does not
// decode, kept as it is.
TEST(BookOpening, ADamagedBookGoesAsideWholeAndWhatReadsIsKeptInTheNewBook) {
    const auto whole = manyContacts(600);
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool goesAside;
    };
    const auto cut = [](std::uintmax_t bytes) {
        return [bytes](const std::filesystem::path& url) {
            std::filesystem::resize_file(url, std::filesystem::file_size(url) - bytes);
        };
    };
    const auto zeroPage = [](const std::filesystem::path& url) {
        const auto pages = std::filesystem::file_size(url) / 4096;
        std::fstream file(url, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(pages / 2) * 4096);
        file << std::string(4096, '\0');
    };
    const Case cases[] = {{"cut by 60 bytes", cut(60), false},
                          {"cut by 1,000 bytes", cut(1000), true},
                          {"cut by 20 KB", cut(20000), true},
                          {"a middle page zeroed", zeroPage, true}};
    for (const auto& c : cases) {
        TempFolder temp;
        const auto url = temp / "book.sqlite";
        {
            BookDatabase book(url);
            book.sync([](BookDatabase& db) { return db.loadBook(); });
            book.sync([&](BookDatabase& db) { db.storeBook(whole); });
        }
        c.damage(url);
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
            EXPECT_EQ(salvage, std::nullopt) << c.name;
            EXPECT_EQ(state.contacts.size() + unread, whole.contacts.size()) << c.name;
            continue;
        }
        ASSERT_TRUE(salvage) << c.name;
        ASSERT_TRUE(kept) << c.name;
        EXPECT_TRUE(readFile(*kept) == damaged) << "kept byte for byte, " << c.name;
        EXPECT_THAT(diagnostics.lines, Contains(StartsWith("BookDatabase: set aside, "))) << c.name;
        EXPECT_GE(state.contacts.size() * 10, whole.contacts.size() * 9) << c.name;
        EXPECT_LT(state.contacts.size(), whole.contacts.size()) << c.name;
        EXPECT_TRUE(salvage->readToTheEnd) << c.name;
        const auto counted = state.contacts.size() + salvage->unreadRecords + unread;
        if (salvage->isEstimate)
            EXPECT_NEAR(double(counted), double(whole.contacts.size()), 20.0) << c.name;
        else
            EXPECT_EQ(counted, whole.contacts.size()) << c.name;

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
    // The book's worker starts without root's override, so the file refuses it as it
    // refuses any user.
    WithoutPermissionOverride asAnyUser;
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
