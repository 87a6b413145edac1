#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace norvalle {

// A failure of the book's SQLite file: the SQLite result code and the text that
// diagnostics print.
struct BookFailure : std::exception {
    BookFailure(int code, std::string message, int systemErrno = 0)
        : code(code), message(std::move(message)), systemErrno(systemErrno) {}

    int code;
    std::string message;
    // The errno of the system call that failed under SQLite, when one did (0 otherwise):
    // it tells a full disk or a folder that cannot be written from other failures.
    int systemErrno;

    // The file is not a database or is corrupt (primary codes SQLITE_NOTADB, SQLITE_CORRUPT).
    bool isDamage() const { return (code & 0xFF) == 26 || (code & 0xFF) == 11; }
    const char* what() const noexcept override { return message.c_str(); }

    static BookFailure noBase() { return BookFailure(21, "no base"); }
    // A statement's failure: SQLite's text followed by the start of the statement.
    static BookFailure ofStatement(int code, std::string_view reason, std::string_view text,
                                   int systemErrno = 0) {
        return BookFailure(code, std::string(reason) + " (" + std::string(text.substr(0, 60)) + ")",
                           systemErrno);
    }
};

} // namespace norvalle
