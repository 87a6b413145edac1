#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace norvalle {

// The prepared statements of one connection, each prepared at its first use and kept
// until the connection closes. A statement is lent for one use: the lease resets it
// and clears its bindings when it ends, so that no read stays open and no bound value
// outlives the call that bound it.
class StatementCache {
public:
    class Lease {
    public:
        explicit Lease(sqlite3_stmt* statement) : statement_(statement) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        sqlite3_stmt* get() const { return statement_; }

    private:
        sqlite3_stmt* statement_;
    };

    // The statement for `text` on `db`, prepared when it is first asked for.
    // Throws BookFailure when it does not prepare.
    Lease lend(sqlite3* db, std::string_view text);
    // Finalises every statement; the connection cannot close cleanly before.
    void clear() { statements_.clear(); }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Finalize>, TextHash,
                       std::equal_to<>>
        statements_;
};

} // namespace norvalle
