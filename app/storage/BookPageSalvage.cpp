#include "app/storage/BookPageSalvage.hpp"

#include "app/storage/BookDatabaseReport.hpp"
#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SurvivingRows.hpp"

#include <algorithm>

namespace norvalle {
namespace {

using Kind = SQLiteValue::Kind;

// A text: the book writes none with a NUL byte, which a zeroed overflow page leaves in
// the record it ends.
bool isText(const SQLiteValue& value) {
    return value.kind == Kind::text && value.bytes.find('\0') == std::string::npos;
}
bool isTextOrNull(const SQLiteValue& value) {
    return isText(value) || value.kind == Kind::null;
}
bool isInteger(const SQLiteValue& value) {
    return value.kind == Kind::integer;
}

std::optional<std::string> textOf(const SQLiteValue& value) {
    return isText(value) ? std::optional(value.bytes) : std::nullopt;
}

// The key of a line table record from its first two values (tbl, id): the two texts with
// a NUL between them, which no text holds, so that the bytes sort as SQLite sorts the
// key's two columns.
std::optional<std::string> lineKeyOf(const SQLiteRow& prefix) {
    if (prefix.size() < 2 || !isText(prefix[0]) || !isText(prefix[1]))
        return std::nullopt;
    return prefix[0].bytes + '\0' + prefix[1].bytes;
}

std::string lineKeyText(const std::string& sortKey) {
    auto text = sortKey;
    text[text.find('\0')] = '/';
    return text;
}

// line (tbl, id, book, account, tracker, alive), keyed by (tbl, id).
const SurvivingRows::Table lineTable{
    "line", SQLiteTreeKind::index,
    [](const SQLiteRow& row) {
        return row.size() == 6 && isText(row[0]) && isText(row[1]) && isTextOrNull(row[2]) &&
               isTextOrNull(row[3]) && isTextOrNull(row[4]) && isInteger(row[5]) &&
               (row[5].integer == 0 || row[5].integer == 1) && (isText(row[2]) || isText(row[3]));
    },
    lineKeyOf};
// device_entry (key, value), each value a JSON object: an entry of the index on the
// lines' keys, two texts as well, is none.
const SurvivingRows::Table deviceTable{
    "device_entry", SQLiteTreeKind::index,
    [](const SQLiteRow& row) {
        return row.size() == 2 && isText(row[0]) && isText(row[1]) && row[1].bytes.starts_with('{');
    },
    [](const SQLiteRow& prefix) -> std::optional<std::string> {
        return !prefix.empty() && isText(prefix[0]) ? std::optional(prefix[0].bytes) : std::nullopt;
    }};
// journal_memory (only, epoch, cursor, base, version, skipped, send_mass_deletion,
// owner), its one row the rowid 1.
const SurvivingRows::Table memoryTable{"journal_memory",
                                       SQLiteTreeKind::table,
                                       [](const SQLiteRow& row) {
                                           return row.size() == 8 && row[0].kind == Kind::null &&
                                                  isInteger(row[1]) && isInteger(row[2]) &&
                                                  isInteger(row[3]) && isInteger(row[4]) &&
                                                  isText(row[5]) && isInteger(row[6]) &&
                                                  isText(row[7]);
                                       },
                                       {}};

SalvagedLine lineOf(const SQLiteRow& values) {
    return {values[0].bytes,   values[1].bytes,   textOf(values[2]),
            textOf(values[3]), textOf(values[4]), values[5].integer};
}

// The pages the file lost past its end: those its header counts, where the header's
// count is current, else those past the end that a page read points to.
double pagesLostPastTheEnd(const SQLiteFileImage& image) {
    const auto first = image.page(1);
    const auto header = first ? SQLiteFileHeader::read(*first) : std::nullopt;
    if (!header || !header->databasePages || *header->databasePages <= image.pageCount())
        return 0;
    return double(*header->databasePages - image.pageCount());
}

void readLines(const SQLiteFileImage& image, BookPages& pages) {
    const auto read = SurvivingRows::read(image, lineTable);
    for (const auto& row : read.rows) {
        if (row.outsideTheTree)
            pages.outsideLines.push_back({row.page, lineOf(row.values)});
        else
            pages.treeLines.push_back(lineOf(row.values));
    }
    const auto& walk = read.walk;
    for (const auto& key : walk.keysNotDecoded)
        pages.keysNotRead.push_back(lineKeyText(key));
    pages.cellsWithoutKey = walk.cellsNotDecoded - walk.keysNotDecoded.size();
    double leaves = 0;
    bool known = walk.leafPagesRead > 0;
    for (const auto& branch : walk.lostBranches) {
        pages.lostRanges.push_back(branch.keys);
        const auto under = walk.leavesUnder(branch.depth);
        known = known && under.has_value();
        leaves += under.value_or(0);
    }
    if (known)
        pages.linesOnLostPages = leaves * read.averageCellsPerLeafPage();
    pages.pagesLost =
        double(read.pagesUnreached - read.pagesOfTheTableUnreached) + pagesLostPastTheEnd(image);
    pages.subtreesOfALostRoot = read.subtreesOfALostRoot;
    pages.averageLinesPerLeaf = read.averageCellsPerLeafPage();
    pages.mostLinesPerLeaf = double(walk.mostCellsOnALeaf);
    pages.everyPageRead = read.everyPageRead;
    if (read.pagesNotRead > 0 || read.cellsNotDecoded > 0)
        reportBookDatabase("its pages give " + std::to_string(read.rows.size()) + " rows; " +
                           std::to_string(read.pagesNotRead) + " pages and " +
                           std::to_string(read.cellsNotDecoded) + " cells do not read");
}

void readDeviceEntries(const SQLiteFileImage& image, BookPages& pages) {
    const auto read = SurvivingRows::read(image, deviceTable);
    // The tree's entries first: an entry outside it only fills a key the tree lost.
    for (bool outside : {false, true})
        for (const auto& row : read.rows)
            if (row.outsideTheTree == outside)
                pages.device.try_emplace(row.values[0].bytes, row.values[1].bytes);
    pages.everyPageRead = pages.everyPageRead && read.everyPageRead;
}

void readMemory(const SQLiteFileImage& image, BookPages& pages) {
    const auto read = SurvivingRows::read(image, memoryTable);
    pages.everyPageRead = pages.everyPageRead && read.everyPageRead;
    for (bool outside : {false, true})
        for (const auto& row : read.rows) {
            if (row.outsideTheTree != outside || row.rowid != 1)
                continue;
            const auto& values = row.values;
            BookMemoryRow memory;
            memory.epoch = values[1].integer;
            memory.cursor = values[2].integer;
            memory.base = values[3].integer;
            memory.version = values[4].integer;
            memory.skipped = skippedFromText(values[5].bytes);
            memory.sendMassDeletion = values[6].integer == 1;
            memory.owner = values[7].bytes;
            pages.memory = memory;
            return;
        }
}

} // namespace

BookPages readBookPages(const std::filesystem::path& file) {
    BookPages pages;
    auto opening = SQLiteFileImage::open(file);
    if (!opening.image) {
        reportBookDatabase("its pages do not open, " + opening.unopened.string() + ": errno " +
                           std::to_string(opening.error));
        return pages;
    }
    pages.opened = true;
    readLines(*opening.image, pages);
    readDeviceEntries(*opening.image, pages);
    readMemory(*opening.image, pages);
    return pages;
}

} // namespace norvalle
