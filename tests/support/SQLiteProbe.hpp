/*
 * Opens an existing SQLite database for reading and writing and runs SQL given as text: run() for
 * statements whose rows don't matter, rows() and value() for looking at data. SQL that fails to
 * prepare throws std::runtime_error with SQLite's message after "probe: ".
 */
#pragma once

#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvalle {

// A second connection to a test's SQLite file, for looking inside and planting faults.
class SQLiteProbe {
public:
    explicit SQLiteProbe(const std::filesystem::path& path) {
        // Without SQLITE_OPEN_CREATE a mistyped path is an error, not a new empty database.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("probe: " + path.string() + " does not open");
        // A statement that meets another connection's lock retries for up to 2.5 seconds before it
        // fails as busy.
        sqlite3_busy_timeout(db_, 2500);
    }
    ~SQLiteProbe() { sqlite3_close_v2(db_); }
    SQLiteProbe(const SQLiteProbe&) = delete;
    SQLiteProbe& operator=(const SQLiteProbe&) = delete;

    void run(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied before the free, since SQLite allocated the text.
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error("probe: " + message);
        }
    }

    // Every row of the query, each column as text ("NULL" for NULL), joined by "|".
    std::vector<std::string> rows(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("probe: ") + sqlite3_errmsg(db_));
        std::vector<std::string> result;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                auto text = sqlite3_column_text(statement, i);
                // The column's text lasts only until the next step, so it is copied into the row.
                row += (i ? "|" : "") +
                       std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            result.push_back(row);
        }
        sqlite3_finalize(statement);
        return result;
    }

    std::string value(const std::string& sql) {
        auto all = rows(sql);
        // No row gives "", while a NULL in the first row gives "NULL".
        return all.empty() ? "" : all.front();
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace norvalle
