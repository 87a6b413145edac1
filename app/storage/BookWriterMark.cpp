// The writer's mark, and its reading from the main file alone: SQLite opens the file as
// immutable, which reads it as it lies, without its log. The log is left out on purpose:
// the pages a checkpoint copied into the file are the only ones another program's copy over
// the file could have changed. SQLite reads it, never a descriptor of this program's own: a
// descriptor of the book closed by this process would drop the locks SQLite holds on it.
#include "app/storage/BookWriterMark.hpp"

#include "app/storage/BookStatements.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace norvalle {
namespace {

constexpr std::size_t runDigits = 32;

bool isHexDigits(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The file's URI, every byte but the unreserved ones and "/" escaped.
std::string immutableURI(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char byte : file.string()) {
        if (std::isalnum(byte) || byte == '/' || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            uri += static_cast<char>(byte);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// SQLite's primary result codes of a file that is no database, or a damaged one.
bool isNoDatabase(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

} // namespace

std::string BookWriterMark::newRun() {
    std::random_device source;
    std::string run;
    while (run.size() < runDigits) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(source()));
        run += digits;
    }
    run.resize(runDigits);
    return run;
}

std::string BookWriterMark::text() const {
    return run + ":" + std::to_string(commit);
}

std::optional<BookWriterMark> BookWriterMark::parse(std::string_view text) {
    const auto colon = text.find(':');
    if (colon != runDigits || !isHexDigits(text.substr(0, colon)))
        return std::nullopt;
    BookWriterMark mark{std::string(text.substr(0, colon)), 0};
    const auto digits = text.substr(colon + 1);
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), mark.commit);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return mark;
}

BookFileMark BookFileMark::read(const std::filesystem::path& book) {
    sqlite3* db = nullptr;
    BookFileMark found{Reading::notLooked, std::nullopt};
    if (sqlite3_open_v2(immutableURI(book).c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        int result =
            sqlite3_prepare_v2(db, BookStatements::readWriterMark, -1, &statement, nullptr);
        if (result == SQLITE_OK)
            result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            const auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            found.mark = text ? BookWriterMark::parse(text) : std::nullopt;
            found.reading = found.mark ? Reading::marked : Reading::unmarked;
        } else if (result == SQLITE_DONE) {
            found.reading = Reading::unmarked;
        } else if ((result & 0xff) == SQLITE_ERROR) {
            // A database without the table ("no such table") has no mark.
            found.reading = Reading::unmarked;
        } else if (isNoDatabase(sqlite3_extended_errcode(db))) {
            // One whose pages do not read, or no database at all, is not this book.
            found.reading = Reading::notABook;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return found;
}

} // namespace norvalle
