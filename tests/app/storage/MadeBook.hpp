#pragma once

// Books made through SQLite with the book's schema, for the tests that read them back page
// by page, and the damage a disk does to a file.

#include "app/storage/BookStatements.hpp"
#include "app/storage/SQLiteRecord.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvalle {

// One page of a table's or index's b-tree, as SQLite's dbstat table lists it.
struct StoredPage {
    std::uint32_t number = 0;
    std::string type; // "internal", "leaf" or "overflow"
    std::size_t cells = 0;
    // "/" for the root, "/000/" for its first child; "/000/002+000001" for the second
    // overflow page of the third cell of that child.
    std::string path;
};

// The rows every book of these tests holds: lines of every size, 100 deleted ones, a
// journal memory and device entries.
inline constexpr int madeLineCount = 600;
inline constexpr const char* everyLine = "SELECT tbl, id, book, account, tracker, alive FROM line";
inline constexpr const char* everyDeviceEntry = "SELECT key, value FROM device_entry";
inline constexpr const char* everyMemory = "SELECT * FROM journal_memory";

class MadeBook {
public:
    // A new book at `path` in WAL mode, the log written back only by `checkpoint()` or the
    // close, and freed pages left as they were, so that deleted rows stay in the file.
    explicit MadeBook(const std::filesystem::path& path, int pageSize = 4096,
                      int reservedBytes = 0) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("made book: " + path.string() + " does not open");
        if (reservedBytes > 0)
            sqlite3_file_control(db_, "main", SQLITE_FCNTL_RESERVE_BYTES, &reservedBytes);
        run("PRAGMA page_size = " + std::to_string(pageSize));
        run(BookStatements::journalModeWAL);
        run("PRAGMA wal_autocheckpoint = 0; PRAGMA secure_delete = OFF; PRAGMA synchronous = OFF");
        for (auto create : {BookStatements::createLine, BookStatements::createLineUnsent,
                            BookStatements::createLineTracker, BookStatements::createJournalMemory,
                            BookStatements::createDeviceEntry})
            run(create);
    }
    ~MadeBook() { sqlite3_close_v2(db_); }
    MadeBook(const MadeBook&) = delete;
    MadeBook& operator=(const MadeBook&) = delete;

    void run(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error("made book: " + message);
        }
    }

    // Lines of 40 to 440 bytes, every fiftieth of 9 to 17 KB (an overflow chain of several
    // pages), with and without their optional texts; 100 lines written first and deleted
    // last, whose pages go to the freelist; the journal memory and 40 device entries.
    void fill() {
        run("BEGIN");
        for (int n = 0; n < 100; ++n)
            insertLine("gone", n, std::string(2000, 'g'));
        for (int n = 0; n < madeLineCount; ++n) {
            const auto size = n % 50 == 7 ? 9000 + n * 13 : 40 + n * 37 % 400;
            insertLine(n % 3 == 0   ? "contacts"
                       : n % 3 == 1 ? "events"
                                    : "tasks",
                       n,
                       "{\"title\":\"Réunion 🙂 " + std::to_string(n) + "\",\"notes\":\"" +
                           std::string(static_cast<std::size_t>(size), 'a' + n % 26) + "\"}");
        }
        run("INSERT OR REPLACE INTO journal_memory VALUES (1, 7, 1200, 3, 1, "
            "'[\"skipped\"]', 1, 'owner@example.org')");
        for (int n = 0; n < 40; ++n)
            run("INSERT INTO device_entry VALUES ('link/e" + std::to_string(n) + "', '" +
                std::string(static_cast<std::size_t>(n * 11), 'v') + "')");
        run("DELETE FROM line WHERE tbl = 'gone'; COMMIT");
    }

    // Every row of `sql`, each value as SQLite gives it.
    std::vector<SQLiteRow> rows(const std::string& sql) {
        sqlite3_stmt* statement = prepare(sql);
        std::vector<SQLiteRow> result;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            SQLiteRow row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row.push_back(valueOf(statement, i));
            result.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return result;
    }

    // The pages of the b-tree of the table or index `name`, by page number.
    std::vector<StoredPage> pages(const std::string& name) {
        sqlite3_stmt* statement = prepare("SELECT pageno, pagetype, ncell, path FROM dbstat "
                                          "WHERE name = ?1 ORDER BY pageno");
        sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<StoredPage> result;
        while (sqlite3_step(statement) == SQLITE_ROW)
            result.push_back(
                {static_cast<std::uint32_t>(sqlite3_column_int64(statement, 0)), text(statement, 1),
                 static_cast<std::size_t>(sqlite3_column_int64(statement, 2)), text(statement, 3)});
        sqlite3_finalize(statement);
        return result;
    }

    std::string value(const std::string& sql) {
        auto all = rows(sql);
        return all.empty() ? "" : all.front().front().bytes;
    }

    void checkpoint() { run("PRAGMA wal_checkpoint(TRUNCATE)"); }

    // Closes leaving the log as it is, every committed transaction not yet in the file.
    void closeKeepingLog() {
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }

private:
    void insertLine(const std::string& tbl, int n, const std::string& book) {
        const auto account = n % 3 == 0 ? "NULL" : "'{\"account\":" + std::to_string(n) + "}'";
        const auto tracker = n % 4 == 0 ? "NULL" : "'tracker-" + std::to_string(n % 7) + "'";
        run("INSERT INTO line VALUES ('" + tbl + "', 'id-" + std::to_string(n) + "', '" + book +
            "', " + account + ", " + tracker + ", " + std::to_string(n % 2) + ")");
    }

    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("made book: ") + sqlite3_errmsg(db_));
        return statement;
    }

    static std::string text(sqlite3_stmt* statement, int column) {
        return {reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
    }

    static SQLiteValue valueOf(sqlite3_stmt* statement, int column) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return SQLiteValue::ofInteger(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return SQLiteValue::ofReal(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            return SQLiteValue::ofText(text(statement, column));
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return SQLiteValue::ofBlob(std::string(
                blob, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
        }
        default:
            return SQLiteValue::null();
        }
    }

    sqlite3* db_ = nullptr;
};

// Writes `bytes` over the file from `offset` on.
inline void overwrite(const std::filesystem::path& file, std::uint64_t offset,
                      const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream)
        throw std::runtime_error("damage: " + file.string() + " was not written");
}

inline void zeroPage(const std::filesystem::path& file, std::uint32_t number,
                     std::uint32_t pageSize = 4096) {
    overwrite(file, std::uint64_t{number - 1} * pageSize, std::string(pageSize, '\0'));
}

inline void cutFile(const std::filesystem::path& file, std::uintmax_t bytes) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - bytes);
}

} // namespace norvalle
