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

std::optional<SQLiteFileHeader> headerOf(const SQLiteFileImage& image) {
    const auto first = image.page(1);
    return first ? SQLiteFileHeader::read(*first) : std::nullopt;
}

std::unordered_set<std::uint32_t> freePages(const SQLiteFileImage& image) {
    const auto header = headerOf(image);
    return header ? sqliteFreePages(image, header->firstFreelistTrunk)
                  : std::unordered_set<std::uint32_t>{};
}

// Whether the freelist holds as many pages as the header counts.
bool freelistReadsWhole(const SQLiteFileImage& image,
                        const std::unordered_set<std::uint32_t>& free) {
    const auto header = headerOf(image);
    return header && header->freelistPages == free.size();
}

// The last page of the database as its last commit left it: the header's size in pages
// where the header keeps it current, no log's commit gives a size of its own, and no page
// a tree or the freelist reaches lies past it (a damaged size is not taken); else the
// image's last page. The pages past it are what the database let go of.
std::uint32_t lastPageOfTheDatabase(const SQLiteFileImage& image,
                                    const std::unordered_set<std::uint32_t>& reached,
                                    const std::unordered_set<std::uint32_t>& free) {
    const auto header = headerOf(image);
    if (image.readsLog() || !header || !header->databasePages ||
        *header->databasePages >= image.pageCount())
        return image.pageCount();
    const auto last = *header->databasePages;
    const auto past = [&](std::uint32_t number) { return number > last; };
    if (std::any_of(reached.begin(), reached.end(), past) ||
        std::any_of(free.begin(), free.end(), past))
        return image.pageCount();
    return last;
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
        unreached.rows.push_back({std::move(*record), cell->rowid, true, number});
    }
    return unreached;
}

std::size_t treeHeaderOffsetOf(std::uint32_t number) {
    return number == schemaRoot ? SQLiteFileHeader::size : 0;
}

std::optional<SQLiteTreePage> treePageAt(const SQLiteFileImage& image, std::uint32_t number) {
    auto bytes = image.page(number);
    return bytes ? SQLiteTreePage::read(std::move(*bytes), treeHeaderOffsetOf(number),
                                        image.usableSize())
                 : std::nullopt;
}

// The pages that an interior page of `kind` lists as a child: pages that are no tree's
// root, as a root never moves in its tree.
std::unordered_set<std::uint32_t> childPages(const SQLiteFileImage& image, SQLiteTreeKind kind) {
    std::unordered_set<std::uint32_t> children;
    for (const auto number : image.pagesHeld()) {
        const auto page = treePageAt(image, number);
        if (!page || page->isLeaf() || page->kind() != kind)
            continue;
        for (std::size_t i = 0; i < page->cellCount(); ++i)
            if (const auto cell = page->cell(i))
                children.insert(cell->leftChild);
        children.insert(page->rightChild());
    }
    return children;
}

// The rows of the table's shape that the tree at `root` gives, its pages added to `tried`.
std::size_t rowsOfTreeAt(const SQLiteFileImage& image, const SurvivingRows::Table& table,
                         std::uint32_t root, std::unordered_set<std::uint32_t>& tried) {
    std::size_t rows = 0;
    SQLiteTreeWalk::walk(
        image, root, table.kind, tried,
        [&](SQLiteRow&& values, std::int64_t) {
            const bool fits = table.hasShape(values);
            rows += fits ? 1 : 0;
            return fits;
        },
        table.keyOf, table.hasShape);
    return rows;
}

// The root of the table's tree found by its content, where the schema's root does not
// lead to it: the page of the table's kind, none of `tried`, whose tree gives more rows
// of the table's shape than `rowsToBeat` and the most; none when no tree does. Tried
// first are the pages that no interior page lists as a child, over one set of pages
// reached; then each interior page that one lists and no try reached (a root that a
// damaged pointer names, or whose page was swapped with a child's) on its own, until the
// tries have taken in four times the pages the file holds.
std::optional<std::uint32_t> rootByContent(const SQLiteFileImage& image,
                                           const SurvivingRows::Table& table,
                                           std::unordered_set<std::uint32_t> tried,
                                           std::size_t rowsToBeat) {
    const auto children = childPages(image, table.kind);
    const auto held = image.pagesHeld();
    std::optional<std::uint32_t> best;
    std::size_t mostRows = rowsToBeat;
    const auto take = [&](std::uint32_t number, std::size_t rows) {
        if (rows > mostRows) {
            mostRows = rows;
            best = number;
        }
    };
    std::vector<std::uint32_t> listedInteriorPages;
    for (const auto number : held) {
        if (number == schemaRoot || tried.count(number))
            continue;
        const auto page = treePageAt(image, number);
        if (!page || page->kind() != table.kind)
            continue;
        if (!children.count(number))
            take(number, rowsOfTreeAt(image, table, number, tried));
        else if (!page->isLeaf())
            listedInteriorPages.push_back(number);
    }
    std::size_t budget = 4 * held.size();
    for (const auto number : listedInteriorPages) {
        if (tried.count(number) || budget < tried.size())
            continue;
        auto own = tried;
        take(number, rowsOfTreeAt(image, table, number, own));
        budget -= std::min(budget, own.size());
    }
    return best;
}

bool rootWasLost(const SQLiteTreeWalk& walk) {
    return std::any_of(walk.lostBranches.begin(), walk.lostBranches.end(),
                       [](const auto& branch) { return branch.depth == 0; });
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
    const auto schemaPages = reached;
    const auto walkFrom = [&](std::uint32_t root) {
        surviving.rows.clear();
        reached = schemaPages;
        surviving.walk = SQLiteTreeWalk::walk(
            image, root, table.kind, reached,
            [&](SQLiteRow&& values, std::int64_t rowid) {
                if (!table.hasShape(values))
                    return false;
                surviving.rows.push_back({std::move(values), rowid, false});
                return true;
            },
            table.keyOf, table.hasShape);
    };
    auto root = rootOf(schema, table.name);
    // A root page that reads as no page of the table's kind lost what it held; one that
    // reads as another tree's, or as part of this one, lost nothing of its own.
    const auto schemaRootPage = root ? treePageAt(image, *root) : std::nullopt;
    const bool rootPageLost = root && (!schemaRootPage || schemaRootPage->kind() != table.kind);
    if (root)
        walkFrom(*root);
    // The schema's root may not lead to the table's tree (a damaged root number, or
    // another table's), or lead only to part of it: a tree that gives more of the table's
    // rows is the table's, and the whole range of its keys stays lost, as the tree found
    // may be only part of the table too.
    auto tried = reached;
    const auto found = rootByContent(image, table, std::move(tried), surviving.rows.size());
    if (found)
        walkFrom(*found);
    if (found || !root) {
        surviving.walk.pagesNotRead += 1;
        surviving.walk.lostBranches.push_back({{}, 0});
    }
    surviving.root = found                                  ? Root::foundByContent
                     : root && !rootWasLost(surviving.walk) ? Root::found
                                                            : Root::schemaDidNotRead;
    if (found)
        root = found;
    surviving.pagesNotRead = surviving.walk.pagesNotRead;
    surviving.cellsNotDecoded = surviving.walk.cellsNotDecoded;
    surviving.leafPagesRead = surviving.walk.leafPagesRead;
    surviving.leafCellsRead = surviving.walk.leafCellsRead;
    // The other tables' and indexes' pages, so that none is taken for the table's; a page
    // of the table's own rows that another's tree reaches (a page swapped with one of
    // theirs) is not theirs.
    const SQLiteTreeWalk::Fits another = [&](const SQLiteRow& row) { return !table.hasShape(row); };
    for (const auto& entry : schema.entries)
        if (entry.root != root)
            SQLiteTreeWalk::walk(image, entry.root, std::nullopt, reached, {}, {}, another);

    const auto free = freePages(image);
    const auto last = lastPageOfTheDatabase(image, reached, free);
    const auto& lost = surviving.walk.lostBranches;
    // Where the freelist holds as many pages as the header counts, a page of the table that
    // nothing reaches is one its tree lost, not one it let go of: its rows come back under
    // the keys the tree does not hold, though no range of the tree was seen to be lost.
    const bool freelistWhole = freelistReadsWhole(image, free);
    std::optional<std::unordered_set<std::string>> treeKeys;
    const auto treeHolds = [&](const std::string& key) {
        if (!treeKeys) {
            treeKeys.emplace();
            for (const auto& row : surviving.rows)
                if (auto held = keyOfRow(table, row))
                    treeKeys->insert(std::move(*held));
        }
        return treeKeys->count(key) > 0;
    };
    std::optional<std::unordered_set<std::uint32_t>> listedPages;
    const auto topOfASubtree = [&](std::uint32_t number) {
        if (!listedPages)
            listedPages = childPages(image, table.kind);
        return listedPages->count(number) == 0;
    };
    std::vector<Row> outside;
    for (const auto number : image.pagesHeld()) {
        if (number == schemaRoot || number > last || reached.count(number) || free.count(number))
            continue;
        ++surviving.pagesUnreached;
        if (lost.empty() && !freelistWhole)
            continue;
        auto page = readUnreachedPage(image, number, table);
        if (!page)
            continue;
        // A page that gives no row the tree lacks (an empty one, or a copy of a page the
        // tree read) stands for a page lost, not one found.
        const auto before = outside.size();
        for (auto& row : page->rows) {
            const auto key = keyOfRow(table, row);
            if (key && (inLostRange(lost, *key) || (freelistWhole && !treeHolds(*key))))
                outside.push_back(std::move(row));
        }
        const bool gaveRows = outside.size() > before;
        surviving.pagesOfTheTableUnreached += gaveRows ? 1 : 0;
        if (gaveRows && found && rootPageLost && topOfASubtree(number))
            surviving.subtreesOfALostRoot.push_back(number);
    }
    surviving.rows.insert(surviving.rows.end(), std::make_move_iterator(outside.begin()),
                          std::make_move_iterator(outside.end()));
    surviving.everyPageRead = schema.readWhole && lost.empty() && surviving.cellsNotDecoded == 0 &&
                              surviving.walk.doubtfulCells == 0 &&
                              surviving.pagesOfTheTableUnreached == 0;
    return surviving;
}

} // namespace norvalle
