#pragma once

// Faults planted on the book's own connection, as a full disk shows them to SQLite:
// a page limit at the file's size makes every write that needs a new page fail with
// SQLITE_FULL; lifting it lets them land again. A limit is a setting of one
// connection, so a probe's own connection cannot plant it. And damage done to the file
// while the book is open, which the connection sees once it forgets the pages it read.

#include "app/storage/BookDatabase.hpp"

namespace norvalle {

struct BookFaults {
    static void fillDisk(BookDatabase& book) { setPageLimit(book, 1); }
    static void freeDisk(BookDatabase& book) { setPageLimit(book, 1073741823); }
    // Drops the pages the connection holds, so that its next statement reads the file
    // as a change made behind its back left it.
    static void forgetReadPages(BookDatabase& book) {
        book.sync([](BookDatabase& database) { database.file_.execute("PRAGMA shrink_memory"); });
    }
    // Writes what the log holds into the file through the book's own connection, as a
    // write of its own: the file's pages then hold every change.
    static void checkpoint(BookDatabase& book) {
        book.sync([](BookDatabase& database) {
            database.file_.execute("PRAGMA wal_checkpoint(TRUNCATE)");
            database.file_.held_.noteOwnWrite();
        });
    }

private:
    static void setPageLimit(BookDatabase& book, int pages) {
        // SQLite keeps the limit at least at the file's size.
        book.sync([pages](BookDatabase& database) {
            const std::string pragma = "PRAGMA max_page_count = " + std::to_string(pages);
            database.file_.execute(pragma.c_str());
        });
    }
};

} // namespace norvalle
