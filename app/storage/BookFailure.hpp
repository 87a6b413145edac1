#pragma once

#include <exception>
#include <string>

namespace norvalle {

// A failure of the book's SQLite file: the SQLite result code and the text that
// diagnostics print.
struct BookFailure : std::exception {
    BookFailure(int code, std::string message) : code(code), message(std::move(message)) {}

    int code;
    std::string message;

    // The file is not a database or is corrupt (primary codes SQLITE_NOTADB, SQLITE_CORRUPT).
    bool isDamage() const { return (code & 0xFF) == 26 || (code & 0xFF) == 11; }
    const char* what() const noexcept override { return message.c_str(); }

    static BookFailure noBase() { return BookFailure(21, "no base"); }
};

} // namespace norvalle
