#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace norvalle {

// A failure of the book's SQLite file: the SQLite result code and the text that
// diagnostics print.
struct BookFailure : std::exception {
    // What kept the write out other than SQLite, which then wrote nothing: the files the
    // book holds open no longer stand at their paths, or another copy of the program took
    // the book's lock. Never damage: nothing is set aside for it.
    enum class Obstacle { none, filesReplaced, lockTaken };

    BookFailure(int code, std::string message, int systemErrno = 0)
        : code(code), message(std::move(message)), systemErrno(systemErrno) {}

    int code;
    std::string message;
    // The errno of the system call that failed under SQLite, when one did (0 otherwise):
    // it tells a full disk or a folder that cannot be written from other failures.
    int systemErrno;
    Obstacle obstacle = Obstacle::none;

    // The file is not a database or is corrupt (primary codes SQLITE_NOTADB, SQLITE_CORRUPT).
    bool isDamage() const { return (code & 0xFF) == 26 || (code & 0xFF) == 11; }
    const char* what() const noexcept override { return message.c_str(); }

    static BookFailure noBase() { return BookFailure(21, "no base"); }
    // A write kept out by `obstacle` (SQLITE_ERROR: no damage).
    static BookFailure ofObstacle(Obstacle obstacle, std::string message) {
        BookFailure failure(1, std::move(message));
        failure.obstacle = obstacle;
        return failure;
    }
    // A statement's failure: SQLite's text followed by the start of the statement.
    static BookFailure ofStatement(int code, std::string_view reason, std::string_view text,
                                   int systemErrno = 0) {
        return BookFailure(code, std::string(reason) + " (" + std::string(text.substr(0, 60)) + ")",
                           systemErrno);
    }
};

} // namespace norvalle
