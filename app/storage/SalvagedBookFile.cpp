/*
 * Builds a fresh SQLite file from what was salvaged and tells whether it came out sound.
 * `writeSalvagedBookFile` clears the path, reduces the content when `whole` is false, then sends
 * each statement through one `NewFile`, which owns the connection. Schema, version and rows go in
 * between one begin and one commit; the integrity check follows, and `NewFile` keeps its answer
 * for the return value. A statement that fails throws, and closing the connection then rolls back
 * what was not committed.
 */
#include "app/storage/SalvagedBookFile.hpp"

#include "app/storage/BookFailure.hpp"
#include "app/storage/BookStatements.hpp"

#include <initializer_list>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace norvalle {
namespace {

namespace sql = BookStatements;
using Parameter = std::optional<std::string_view>;

class NewFile {
public:
    explicit NewFile(const std::filesystem::path& path) {
        const int result = sqlite3_open_v2(
            path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        if (result != SQLITE_OK)
            throw failure(result);
    }
    ~NewFile() { sqlite3_close_v2(db_); }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Compiles the first statement in `text`, binds the parameters from index 1 and steps once, so
    // a query yields its first row at most. An empty parameter takes its index but stays unbound,
    // which SQLite reads as NULL: {a, none, b} binds 1 and 3.
    void run(const char* text, std::initializer_list<Parameter> parameters = {}) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(db_, text, -1, &statement, nullptr);
        int index = 1;
        for (const auto& parameter : parameters) {
            if (result != SQLITE_OK)
                break;
            if (parameter)
                sqlite3_bind_text(statement, index, parameter->data(),
                                  static_cast<int>(parameter->size()), SQLITE_STATIC);
            ++index;
        }
        if (result == SQLITE_OK)
            result = sqlite3_step(statement);
        const bool passed = result == SQLITE_ROW || result == SQLITE_DONE;
        const auto text0 = result == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                               : nullptr;
        // Copied before the finalize, which frees the column's text. A NULL column or a statement
        // without a row leaves an empty string, so no earlier answer lingers.
        lastText_ = text0 ? text0 : "";
        sqlite3_finalize(statement);
        if (!passed)
            throw BookFailure::ofStatement(result, sqlite3_errmsg(db_), text,
                                           sqlite3_system_errno(db_));
    }
    const std::string& lastText() const { return lastText_; }

private:
    BookFailure failure(int result) const {
        return BookFailure(result,
                           std::string("the new book does not open: ") +
                               (db_ ? sqlite3_errmsg(db_) : "no base"),
                           db_ ? sqlite3_system_errno(db_) : 0);
    }

    sqlite3* db_ = nullptr;
    std::string lastText_;
};

Parameter parameterOf(const std::optional<std::string>& text) {
    return text ? Parameter(*text) : Parameter();
}

} // namespace

bool writeSalvagedBookFile(const std::filesystem::path& path, SalvagedBook book, bool whole) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix, ignored);
    if (!whole && book.memory) {
        // The account copy has holes: the journal starts over for its owner.
        BookMemoryRow owned;
        owned.owner = book.memory->owner;
        book.memory = owned;
    }
    NewFile file(path);
    // A rollback journal until the file takes the book's place, where it turns to WAL:
    // the file is whole on the disk when it is closed.
    file.run("PRAGMA synchronous = FULL");
    file.run(sql::begin);
    for (auto create : {sql::createLine, sql::createLineUnsent, sql::createLineTracker,
                        sql::createJournalMemory, sql::createDeviceEntry})
        file.run(create);
    file.run((sql::setUserVersion + std::to_string(sql::schemaVersion)).c_str());
    for (auto& line : book.lines) {
        // Without the account copy, a line that has only account text has nothing left to store
        // and is skipped; one with book text goes in with a NULL account and tracker and `alive`
        // 0.
        if (!whole) {
            line.account.reset();
            line.tracker.reset();
            line.alive = 0;
            if (!line.book)
                continue;
        }
        const auto alive = std::to_string(line.alive);
        file.run(sql::insertWholeLine,
                 {line.tbl, line.id, parameterOf(line.book), parameterOf(line.account),
                  parameterOf(line.tracker), alive});
    }
    if (book.memory) {
        const auto& row = *book.memory;
        // Named strings, because `run` binds views with SQLITE_STATIC: the characters must last
        // until its step is done.
        auto epoch = std::to_string(row.epoch), cursor = std::to_string(row.cursor),
             base = std::to_string(row.base), version = std::to_string(row.version),
             skipped = skippedText(row.skipped);
        file.run(sql::writeMemory, {epoch, cursor, base, version, skipped,
                                    row.sendMassDeletion ? "1" : "0", row.owner});
    }
    for (const auto& [key, value] : book.device)
        file.run(sql::writeDeviceEntry, {key, value});
    file.run(sql::commit);
    file.run(sql::integrityCheck);
    // The check answers with the single row "ok" when it finds nothing wrong and with descriptions
    // otherwise, so its first row decides.
    return file.lastText() == "ok";
}

} // namespace norvalle
