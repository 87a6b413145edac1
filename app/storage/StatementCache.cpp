/*
 * Looks a statement up by its exact SQL text, prepares it on a miss, and lends it through a lease
 * whose end readies it for new bindings.
 */
#include "app/storage/StatementCache.hpp"

#include "app/storage/BookFailure.hpp"

#include <sqlite3.h>

namespace norvalle {

StatementCache::Lease::~Lease() {
    // The step's own result was already reported; reset repeats it.
    sqlite3_reset(statement_);
    // A reset alone keeps the bound values.
    sqlite3_clear_bindings(statement_);
}

void StatementCache::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StatementCache::Lease StatementCache::lend(sqlite3* db, std::string_view text) {
    auto found = statements_.find(text);
    if (found == statements_.end()) {
        sqlite3_stmt* handle = nullptr;
        int result = sqlite3_prepare_v3(db, text.data(), static_cast<int>(text.size()),
                                        SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
        // Owned before the result is checked; a failed prepare leaves null, for which no deleter
        // runs.
        std::unique_ptr<sqlite3_stmt, Finalize> statement(handle);
        if (result != SQLITE_OK)
            throw BookFailure::ofStatement(result, sqlite3_errmsg(db), text,
                                           sqlite3_system_errno(db));
        found = statements_.emplace(std::string(text), std::move(statement)).first;
    }
    // The lease only borrows: it must end before clear(), and two leases of one text would share a
    // statement.
    return Lease(found->second.get());
}

} // namespace norvalle
