// The writer's mark, and its reading from the main file's pages: the schema table on page
// 1 names the mark's table, whose one row holds it. The log is left out on purpose: the
// pages a checkpoint copied into the file are the only ones another program's copy over
// the file could have changed.
#include "app/storage/BookWriterMark.hpp"

#include "app/storage/BookStatements.hpp"
#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SQLiteFileImage.hpp"
#include "app/storage/SQLiteTreeWalk.hpp"

#include <charconv>
#include <cstdio>
#include <random>
#include <unordered_set>

namespace norvalle {
namespace {

constexpr std::size_t runDigits = 32;

bool isHexDigits(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The root page of the mark's table, as the schema table names it; none when it names none.
std::optional<std::uint32_t> markTableRoot(const SQLiteFileImage& image) {
    std::optional<std::uint32_t> root;
    std::unordered_set<std::uint32_t> reached;
    SQLiteTreeWalk::walk(image, 1, SQLiteTreeKind::table, reached,
                         [&](SQLiteRow&& row, std::int64_t) {
                             // type, name, tbl_name, rootpage, sql
                             if (row.size() >= 4 && row[0].bytes == "table" &&
                                 row[1].bytes == BookStatements::writerMarkTable &&
                                 row[3].kind == SQLiteValue::Kind::integer && row[3].integer > 0 &&
                                 row[3].integer <= UINT32_MAX)
                                 root = static_cast<std::uint32_t>(row[3].integer);
                             return true;
                         });
    return root;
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
    auto opening = SQLiteFileImage::openWithoutLog(book);
    if (!opening.image)
        return {Reading::notLooked, std::nullopt};
    const SQLiteFileImage& image = *opening.image;
    const auto first = image.page(1);
    if (!first || !SQLiteFileHeader::read(*first))
        return {Reading::notABook, std::nullopt};
    const auto root = markTableRoot(image);
    if (!root)
        return {Reading::unmarked, std::nullopt};
    std::optional<BookWriterMark> mark;
    std::unordered_set<std::uint32_t> reached;
    SQLiteTreeWalk::walk(
        image, *root, SQLiteTreeKind::table, reached, [&](SQLiteRow&& row, std::int64_t rowid) {
            if (rowid == 1 && row.size() == 2 && row[1].kind == SQLiteValue::Kind::text)
                mark = BookWriterMark::parse(row[1].bytes);
            return true;
        });
    return {mark ? Reading::marked : Reading::unmarked, mark};
}

} // namespace norvalle
