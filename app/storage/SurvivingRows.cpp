#include "app/storage/SurvivingRows.hpp"

#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SQLiteFreelist.hpp"
#include "app/storage/SQLitePayload.hpp"
#include "app/storage/SQLiteTreeWalk.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace norvalle {
namespace {

// The schema table's b-tree is rooted at page 1.
constexpr std::uint32_t schemaRoot = 1;

// One row of the schema table (type, name, tbl_name, rootpage, sql) that owns a b-tree.
struct SchemaEntry {
    std::string type;
    std::string name;
    std::uint32_t root = 0;
};

struct Schema {
    std::vector<SchemaEntry> entries;
    bool readWhole = false;
};

std::optional<SchemaEntry> schemaEntryOf(const SQLiteRow& row) {
    using Kind = SQLiteValue::Kind;
    if (row.size() != 5 || row[0].kind != Kind::text || row[1].kind != Kind::text ||
        row[3].kind != Kind::integer)
        return std::nullopt;
    if (row[3].integer < 0 || row[3].integer > UINT32_MAX)
        return std::nullopt;
    return SchemaEntry{row[0].bytes, row[1].bytes, static_cast<std::uint32_t>(row[3].integer)};
}

Schema readSchema(const SQLiteFileImage& image, std::unordered_set<std::uint32_t>& reached) {
    Schema schema;
    const auto walk = SQLiteTreeWalk::walk(image, schemaRoot, SQLiteTreeKind::table, reached,
                                           [&](SQLiteRow&& row, std::int64_t) {
                                               auto entry = schemaEntryOf(row);
                                               if (entry && entry->root != 0)
                                                   schema.entries.push_back(std::move(*entry));
                                               return entry.has_value();
                                           });
    schema.readWhole = walk.pagesNotRead == 0 && walk.cellsNotDecoded == 0;
    return schema;
}

bool sameName(std::string_view one, std::string_view other) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::optional<std::uint32_t> rootOf(const Schema& schema, const std::string& table) {
    for (const auto& entry : schema.entries)
        if (entry.type == "table" && sameName(entry.name, table))
            return entry.root;
    return std::nullopt;
}

std::unordered_set<std::uint32_t> freePages(const SQLiteFileImage& image) {
    const auto first = image.page(1);
    const auto header = first ? SQLiteFileHeader::read(*first) : std::nullopt;
    return header ? sqliteFreePages(image, header->firstFreelistTrunk)
                  : std::unordered_set<std::uint32_t>{};
}

struct UnreachedPage {
    std::vector<SurvivingRows::Row> rows;
    bool leaf = false;
};

// The rows of a page that no tree reached, when it is a page of the table's kind that
// holds rows and every one of its cells gives a row of the table's shape (a cell past a
// doubtful cell count may give none).
std::optional<UnreachedPage> readUnreachedPage(const SQLiteFileImage& image, std::uint32_t number,
                                               const SurvivingRows::Table& table) {
    auto bytes = image.page(number);
    auto page =
        bytes ? SQLiteTreePage::read(std::move(*bytes), 0, image.usableSize()) : std::nullopt;
    // A table b-tree's interior pages hold keys, no rows.
    if (!page || page->kind() != table.kind ||
        (table.kind == SQLiteTreeKind::table && !page->isLeaf()))
        return std::nullopt;
    UnreachedPage unreached{{}, page->isLeaf()};
    std::vector<std::uint32_t> overflowPages;
    for (std::size_t i = 0; i < page->cellCount(); ++i) {
        const auto cell = page->cell(i);
        auto record = cell ? readSQLiteCellRecord(image, *cell, overflowPages) : std::nullopt;
        if (!record || !table.hasShape(*record)) {
            if (page->isDoubtful(i))
                continue;
            return std::nullopt;
        }
        unreached.rows.push_back({std::move(*record), cell->rowid, true});
    }
    return unreached;
}

std::optional<std::string> keyOfRow(const SurvivingRows::Table& table,
                                    const SurvivingRows::Row& row) {
    if (table.kind == SQLiteTreeKind::table)
        return sqliteRowidKey(row.rowid);
    return table.keyOf ? table.keyOf(row.values) : std::nullopt;
}

bool inLostRange(const std::vector<SQLiteTreeWalk::LostBranch>& lost, const std::string& key) {
    return std::any_of(lost.begin(), lost.end(),
                       [&](const auto& branch) { return branch.keys.holds(key); });
}

} // namespace

double SurvivingRows::averageCellsPerLeafPage() const {
    return leafPagesRead == 0 ? 0.0 : double(leafCellsRead) / double(leafPagesRead);
}

SurvivingRows SurvivingRows::read(const SQLiteFileImage& image, const Table& table) {
    SurvivingRows surviving;
    std::unordered_set<std::uint32_t> reached;
    const auto schema = readSchema(image, reached);
    const auto root = rootOf(schema, table.name);
    if (root) {
        surviving.root = Root::found;
        surviving.walk = SQLiteTreeWalk::walk(
            image, *root, table.kind, reached,
            [&](SQLiteRow&& values, std::int64_t rowid) {
                if (!table.hasShape(values))
                    return false;
                surviving.rows.push_back({std::move(values), rowid, false});
                return true;
            },
            table.keyOf, table.hasShape);
    } else {
        // Without its root the whole table is a range that did not read.
        surviving.walk.pagesNotRead = 1;
        surviving.walk.lostBranches.push_back({{}, 0});
    }
    surviving.pagesNotRead = surviving.walk.pagesNotRead;
    surviving.cellsNotDecoded = surviving.walk.cellsNotDecoded;
    surviving.leafPagesRead = surviving.walk.leafPagesRead;
    surviving.leafCellsRead = surviving.walk.leafCellsRead;
    // The other tables' and indexes' pages, so that none is taken for the table's.
    for (const auto& entry : schema.entries)
        if (entry.root != root)
            SQLiteTreeWalk::walk(image, entry.root, std::nullopt, reached, {});

    const auto free = freePages(image);
    const auto& lost = surviving.walk.lostBranches;
    for (const auto number : image.pagesHeld()) {
        if (number == schemaRoot || reached.count(number) || free.count(number))
            continue;
        ++surviving.pagesUnreached;
        if (lost.empty())
            continue;
        auto page = readUnreachedPage(image, number, table);
        if (!page)
            continue;
        ++surviving.pagesOfTheTableUnreached;
        for (auto& row : page->rows) {
            const auto key = keyOfRow(table, row);
            if (key && inLostRange(lost, *key))
                surviving.rows.push_back(std::move(row));
        }
    }
    surviving.everyPageRead = schema.readWhole && root && lost.empty() &&
                              surviving.cellsNotDecoded == 0 && surviving.walk.doubtfulCells == 0;
    return surviving;
}

} // namespace norvalle
