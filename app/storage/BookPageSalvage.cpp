#include "app/storage/BookPageSalvage.hpp"

#include "app/storage/BookDatabaseReport.hpp"
#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SurvivingRows.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace norvalle {
namespace {

using Kind = SQLiteValue::Kind;

// A text: the book writes none with a NUL byte, which a zeroed overflow page leaves in
// the record it ends.
bool isText(const SQLiteValue& value) {
    return value.kind == Kind::text && value.bytes.find('\0') == std::string::npos;
}
bool isTextOrNull(const SQLiteValue& value) {
    return value.kind == Kind::text || value.kind == Kind::null;
}
bool isInteger(const SQLiteValue& value) {
    return value.kind == Kind::integer;
}

std::optional<std::string> textOf(const SQLiteValue& value) {
    return isText(value) ? std::optional(value.bytes) : std::nullopt;
}

// line (tbl, id, book, account, tracker, alive), keyed by (tbl, id).
const SurvivingRows::Table lineTable{
    "line", SQLiteTreeKind::index, [](const SQLiteRow& row) {
        return row.size() == 6 && isText(row[0]) && isText(row[1]) && isTextOrNull(row[2]) &&
               isTextOrNull(row[3]) && isTextOrNull(row[4]) && isInteger(row[5]) &&
               (row[5].integer == 0 || row[5].integer == 1) && (isText(row[2]) || isText(row[3]));
    }};
// device_entry (key, value), each value a JSON object: an entry of the index on the
// lines' keys, two texts as well, is none.
const SurvivingRows::Table deviceTable{
    "device_entry", SQLiteTreeKind::index, [](const SQLiteRow& row) {
        return row.size() == 2 && isText(row[0]) && isText(row[1]) && row[1].bytes.starts_with('{');
    }};
// journal_memory (only, epoch, cursor, base, version, skipped, send_mass_deletion,
// owner), its one row the rowid 1.
const SurvivingRows::Table memoryTable{
    "journal_memory", SQLiteTreeKind::table, [](const SQLiteRow& row) {
        return row.size() == 8 && row[0].kind == Kind::null && isInteger(row[1]) &&
               isInteger(row[2]) && isInteger(row[3]) && isInteger(row[4]) && isText(row[5]) &&
               isInteger(row[6]) && isText(row[7]);
    }};

// The pages the file's header counts and the file no longer holds.
std::size_t pagesCutOff(const SQLiteFileImage& image) {
    const auto first = image.page(1);
    const auto header =
        first ? SQLiteFileHeader::read(SQLiteBytes(first->data(), first->size())) : std::nullopt;
    if (!header || !header->databasePages || *header->databasePages <= image.pageCount())
        return 0;
    return *header->databasePages - image.pageCount();
}

// The tree's rows first: on a key met twice, the tree's row is the newer.
std::vector<const SurvivingRows::Row*> treeFirst(const SurvivingRows& read) {
    std::vector<const SurvivingRows::Row*> rows;
    for (bool outside : {false, true})
        for (const auto& row : read.rows)
            if (row.outsideTheTree == outside)
                rows.push_back(&row);
    return rows;
}

void addLines(const SQLiteFileImage& image, SalvagedBook& book, BookSalvage& salvage) {
    const auto read = SurvivingRows::read(image, lineTable);
    std::set<std::pair<std::string, std::string>> held;
    for (const auto& line : book.lines)
        held.emplace(line.tbl, line.id);
    for (const auto* row : treeFirst(read)) {
        const auto& values = row->values;
        if (!held.emplace(values[0].bytes, values[1].bytes).second)
            continue;
        book.lines.push_back({values[0].bytes, values[1].bytes, textOf(values[2]),
                              textOf(values[3]), textOf(values[4]), values[5].integer});
    }
    // What the pages that did not read held is known only as a likely count; a file cut
    // short may have lost whole branches of the tree, whose pages its header still counts.
    // The table's share of the pages cut off is taken as its share of the pages left.
    const double tableShare =
        image.pageCount() > 0 ? double(read.leafPagesRead) / double(image.pageCount()) : 0.0;
    const auto lostPages =
        std::max<double>(double(read.pagesNotRead), double(pagesCutOff(image)) * tableShare);
    const auto onLostPages =
        static_cast<std::size_t>(std::lround(lostPages * read.averageCellsPerLeafPage()));
    salvage.unreadRecords = read.cellsNotDecoded + onLostPages;
    salvage.isEstimate = lostPages > 0;
    salvage.readToTheEnd = read.root != SurvivingRows::Root::schemaDidNotRead;
    reportBookDatabase("its pages give " + std::to_string(read.rows.size()) + " rows; " +
                       std::to_string(read.pagesNotRead) + " pages and " +
                       std::to_string(read.cellsNotDecoded) + " cells do not read");
}

void addDeviceEntries(const SQLiteFileImage& image, SalvagedBook& book) {
    const auto read = SurvivingRows::read(image, deviceTable);
    for (const auto* row : treeFirst(read))
        book.device.try_emplace(row->values[0].bytes, row->values[1].bytes);
}

void addMemory(const SQLiteFileImage& image, SalvagedBook& book) {
    if (book.memory)
        return;
    const auto read = SurvivingRows::read(image, memoryTable);
    for (const auto* row : treeFirst(read)) {
        if (row->rowid != 1)
            continue;
        const auto& values = row->values;
        BookMemoryRow memory;
        memory.epoch = values[1].integer;
        memory.cursor = values[2].integer;
        memory.base = values[3].integer;
        memory.version = values[4].integer;
        memory.skipped = skippedFromText(values[5].bytes);
        memory.sendMassDeletion = values[6].integer == 1;
        memory.owner = values[7].bytes;
        book.memory = memory;
        return;
    }
}

} // namespace

void addRowsFromPages(const std::filesystem::path& file, SalvagedBook& book, BookSalvage& salvage) {
    auto opening = SQLiteFileImage::open(file);
    if (!opening.image) {
        reportBookDatabase("its pages do not open, " + opening.unopened.string() + ": errno " +
                           std::to_string(opening.error));
        return;
    }
    addLines(*opening.image, book, salvage);
    addDeviceEntries(*opening.image, book);
    addMemory(*opening.image, book);
}

} // namespace norvalle
