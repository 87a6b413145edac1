// The rows read straight from a book's pages: an intact book reads exactly as SQL reads it,
// and a damaged one loses only the records on its damaged pages.
#include "app/storage/SurvivingRows.hpp"

#include "tests/app/storage/MadeBook.hpp"
#include "tests/support/TempFolder.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace norvalle {
namespace {

using Kind = SQLiteValue::Kind;

bool isTextOrNull(const SQLiteValue& value) {
    return value.kind == Kind::text || value.kind == Kind::null;
}

bool hasLineShape(const SQLiteRow& row) {
    return row.size() == 6 && row[0].kind == Kind::text && row[1].kind == Kind::text &&
           isTextOrNull(row[2]) && isTextOrNull(row[3]) && isTextOrNull(row[4]) &&
           row[5].kind == Kind::integer && (row[5].integer == 0 || row[5].integer == 1);
}

// As the program's check of a value tells an entry from an index's two texts, the key's
// start does here.
bool hasDeviceEntryShape(const SQLiteRow& row) {
    return row.size() == 2 && row[0].kind == Kind::text && row[1].kind == Kind::text &&
           row[0].bytes.starts_with("link/");
}

// Its INTEGER PRIMARY KEY column reads as null: the rowid holds it.
bool hasMemoryShape(const SQLiteRow& row) {
    const Kind kinds[] = {Kind::null,    Kind::integer, Kind::integer, Kind::integer,
                          Kind::integer, Kind::text,    Kind::integer, Kind::text};
    return std::equal(row.begin(), row.end(), std::begin(kinds), std::end(kinds),
                      [](const SQLiteValue& value, Kind kind) { return value.kind == kind; });
}

// The key of a WITHOUT ROWID record from its first `columns` texts.
SQLiteTreeWalk::KeyOf keyOfTexts(std::size_t columns) {
    return [columns](const SQLiteRow& prefix) -> std::optional<std::string> {
        if (prefix.size() < columns)
            return std::nullopt;
        std::string key;
        for (std::size_t i = 0; i < columns; ++i) {
            if (prefix[i].kind != Kind::text)
                return std::nullopt;
            key += (i == 0 ? "" : std::string(1, '\0')) + prefix[i].bytes;
        }
        return key;
    };
}

const SurvivingRows::Table lineTable{"line", SQLiteTreeKind::index, hasLineShape, keyOfTexts(2)};
const SurvivingRows::Table deviceEntryTable{"device_entry", SQLiteTreeKind::index,
                                            hasDeviceEntryShape, keyOfTexts(1)};
const SurvivingRows::Table memoryTable{"journal_memory", SQLiteTreeKind::table, hasMemoryShape, {}};

// The values read, a rowid table's rowid in its first column.
std::vector<SQLiteRow> valuesOf(const SurvivingRows& surviving) {
    std::vector<SQLiteRow> values;
    for (const auto& row : surviving.rows) {
        values.push_back(row.values);
        if (row.rowid != 0)
            values.back().front() = SQLiteValue::ofInteger(row.rowid);
    }
    return values;
}

std::size_t countOutside(const SurvivingRows& surviving) {
    return static_cast<std::size_t>(
        std::count_if(surviving.rows.begin(), surviving.rows.end(),
                      [](const auto& row) { return row.outsideTheTree; }));
}

// Every row read is one of `expected` (keyed by its first two columns), read once.
void expectEachReadOnceAmong(const std::vector<SQLiteRow>& read,
                             const std::vector<SQLiteRow>& expected, const std::string& name) {
    std::map<std::pair<std::string, std::string>, const SQLiteRow*> byKey;
    for (const auto& row : expected)
        byKey[{row[0].bytes, row[1].bytes}] = &row;
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& row : read) {
        ASSERT_GE(row.size(), 2u) << name;
        const std::pair key{row[0].bytes, row[1].bytes};
        ASSERT_TRUE(byKey.count(key)) << name << ": " << key.first << "/" << key.second;
        EXPECT_TRUE(*byKey[key] == row) << name << ": " << key.first << "/" << key.second;
        EXPECT_TRUE(seen.insert(key).second)
            << name << ": twice " << key.first << "/" << key.second;
    }
}

// What damage to the pages `damaged` costs a tree whose pages are `pages`: the cells on
// them, and those whose overflow chain goes through one (a page cut off, or zeroed
// before the chain's last). The rows under a damaged page are found outside the tree, so
// they are not lost, as long as none of their own overflow pages is damaged too.
struct Loss {
    std::size_t records = 0;
    std::size_t pagesNotRead = 0;
    std::size_t cellsNotDecoded = 0;
};

std::string parentPath(const std::string& path) {
    return path.substr(0, path.rfind('/', path.size() - 2) + 1);
}

Loss lossOf(const std::vector<StoredPage>& pages, const std::set<std::uint32_t>& damaged) {
    std::map<std::string, std::uint32_t> treePages;
    for (const auto& page : pages)
        if (page.type != "overflow")
            treePages[page.path] = page.number;
    Loss loss;
    std::set<std::string> brokenCells;
    for (const auto& page : pages) {
        if (!damaged.count(page.number))
            continue;
        if (page.type == "overflow") {
            const auto cell = page.path.substr(0, page.path.find('+'));
            if (!damaged.count(treePages.at(cell.substr(0, cell.rfind('/') + 1))))
                brokenCells.insert(cell);
            continue;
        }
        loss.records += page.cells;
        if (page.path == "/" || !damaged.count(treePages.at(parentPath(page.path))))
            ++loss.pagesNotRead;
    }
    loss.cellsNotDecoded = brokenCells.size();
    loss.records += brokenCells.size();
    return loss;
}

std::uint32_t pageAt(const std::vector<StoredPage>& pages, const std::string& treePath) {
    for (const auto& page : pages)
        if (page.path == treePath)
            return page.number;
    throw std::runtime_error("no page at " + treePath);
}

class SurvivingRowsTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path path = temp / "book.sqlite";
    std::vector<SQLiteRow> lines;
    std::vector<SQLiteRow> deviceEntries;
    std::vector<SQLiteRow> memory;
    std::vector<StoredPage> linePages;

    // The made book, written back and closed, and what SQL reads of it.
    void makeBook() {
        MadeBook book(path);
        book.fill();
        book.checkpoint();
        lines = book.rows(everyLine);
        deviceEntries = book.rows(everyDeviceEntry);
        memory = book.rows(everyMemory);
        linePages = book.pages("line");
    }

    SurvivingRows read(const SurvivingRows::Table& table) {
        const auto opening = SQLiteFileImage::open(path);
        if (!opening.image)
            throw std::runtime_error("the image does not open");
        return SurvivingRows::read(*opening.image, table);
    }
};

TEST_F(SurvivingRowsTest, AnIntactBookReadsExactlyAsSQLReadsIt) {
    struct Case {
        const char* name;
        int pageSize;
        int reservedBytes;
        bool logKept;
    } cases[] = {
        {"4096-byte pages", 4096, 0, false},
        {"1024-byte pages", 1024, 0, false},
        {"65536-byte pages", 65536, 0, false},
        {"32 bytes of each page reserved", 4096, 32, false},
        {"transactions in the log, not written back", 4096, 0, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        std::size_t leaves = 0;
        std::size_t leafCells = 0;
        {
            MadeBook book(path, c.pageSize, c.reservedBytes);
            book.fill();
            book.checkpoint();
            if (c.logKept) {
                book.run("UPDATE line SET book = NULL, alive = 0 WHERE id LIKE 'id-3%'");
                book.run("DELETE FROM device_entry WHERE key LIKE 'link/e1%'");
                book.run("UPDATE journal_memory SET cursor = 1300, owner = 'other'");
            }
            lines = book.rows(everyLine);
            deviceEntries = book.rows(everyDeviceEntry);
            memory = book.rows(everyMemory);
            for (const auto& page : book.pages("line"))
                if (page.type == "leaf")
                    ++leaves, leafCells += page.cells;
            if (c.logKept)
                book.closeKeepingLog();
        }
        ASSERT_EQ(std::filesystem::exists(path.string() + "-wal"), c.logKept) << c.name;
        ASSERT_EQ(lines.size(), std::size_t{madeLineCount}) << c.name;

        const auto line = read(lineTable);
        EXPECT_EQ(line.root, SurvivingRows::Root::found) << c.name;
        EXPECT_TRUE(valuesOf(line) == lines) << c.name;
        EXPECT_EQ(countOutside(line), 0u) << c.name;
        EXPECT_EQ(line.pagesNotRead, 0u) << c.name;
        EXPECT_EQ(line.cellsNotDecoded, 0u) << c.name;
        EXPECT_EQ(line.leafPagesRead, leaves) << c.name;
        EXPECT_EQ(line.leafCellsRead, leafCells) << c.name;
        EXPECT_DOUBLE_EQ(line.averageCellsPerLeafPage(), double(leafCells) / leaves) << c.name;
        EXPECT_TRUE(valuesOf(read(deviceEntryTable)) == deviceEntries) << c.name;
        EXPECT_TRUE(valuesOf(read(memoryTable)) == memory) << c.name;
    }
}

// Writes `number` as a four-byte page number at `offset`.
void writePageNumber(const std::filesystem::path& file, std::uint64_t offset,
                     std::uint32_t number) {
    overwrite(file, offset,
              {char(number >> 24), char(number >> 16 & 0xff), char(number >> 8 & 0xff),
               char(number & 0xff)});
}

TEST_F(SurvivingRowsTest, ADamagedPageCostsOnlyTheRecordsItHeld) {
    makeBook();
    const auto intact = readFile(path);
    struct Case {
        const char* name;
        // Damages the book, whose table's pages are given; gives what that costs.
        std::function<Loss(const std::filesystem::path&, const std::vector<StoredPage>&)> damage;
        // Whether the rows left come from outside the tree: all of them, none, or some.
        std::optional<bool> outsideTheTree;
        SurvivingRows::Root root = SurvivingRows::Root::found;
    } cases[] = {
        {"a middle leaf zeroed",
         [](const auto& path, const auto& pages) {
             const auto leaf = pageAt(pages, "/001/003/");
             zeroPage(path, leaf);
             return lossOf(pages, {leaf});
         },
         false},
        {"the root zeroed",
         [](const auto& path, const auto& pages) {
             const auto root = pageAt(pages, "/");
             zeroPage(path, root);
             return lossOf(pages, {root});
         },
         // The subtree of most rows is taken for the tree, the other pages found outside it.
         std::nullopt, SurvivingRows::Root::foundByContent},
        {"the first page of an overflow chain zeroed",
         [](const auto& path, const auto& pages) {
             for (const auto& page : pages)
                 if (page.path.ends_with("+000001")) {
                     const auto first =
                         pageAt(pages, page.path.substr(0, page.path.size() - 1) + "0");
                     zeroPage(path, first);
                     return lossOf(pages, {first});
                 }
             throw std::runtime_error("no overflow chain of two pages");
         },
         false},
        {"the file cut by 20 KB",
         [](const auto& path, const auto& pages) {
             const auto kept =
                 static_cast<std::uint32_t>((std::filesystem::file_size(path) - 20 * 1024) / 4096);
             cutFile(path, 20 * 1024);
             std::set<std::uint32_t> cut;
             for (const auto& page : pages)
                 if (page.number > kept)
                     cut.insert(page.number);
             return lossOf(pages, cut);
         },
         std::nullopt},
        {"a child pointer back to the root",
         [](const auto& path, const auto& pages) {
             // The root's first cell, its left child first: the subtree it named is found
             // outside the tree.
             const auto root = pageAt(pages, "/");
             const auto page = readFile(path).substr(std::uint64_t{root - 1} * 4096, 4096);
             const auto firstCell = std::uint8_t(page[12]) << 8 | std::uint8_t(page[13]);
             writePageNumber(path, std::uint64_t{root - 1} * 4096 + firstCell, root);
             return Loss{0, 1, 0};
         },
         std::nullopt},
        {"an overflow chain that loops back to its first page",
         [](const auto& path, const auto& pages) {
             for (const auto& page : pages)
                 if (page.path.ends_with("+000002")) {
                     const auto chain = page.path.substr(0, page.path.size() - 1);
                     writePageNumber(path, std::uint64_t{pageAt(pages, chain + "1") - 1} * 4096,
                                     pageAt(pages, chain + "0"));
                     return Loss{1, 0, 1};
                 }
             throw std::runtime_error("no overflow chain of three pages");
         },
         false},
    };
    for (const auto& c : cases) {
        writeFile(path, intact);
        const auto loss = c.damage(path, linePages);
        ASSERT_GT(loss.records + loss.pagesNotRead, 0u) << c.name << ": the damage shows";

        const auto line = read(lineTable);
        EXPECT_EQ(line.root, c.root) << c.name;
        expectEachReadOnceAmong(valuesOf(line), lines, c.name);
        EXPECT_EQ(line.rows.size(), lines.size() - loss.records) << c.name;
        EXPECT_EQ(line.pagesNotRead, loss.pagesNotRead) << c.name;
        EXPECT_EQ(line.cellsNotDecoded, loss.cellsNotDecoded) << c.name;
        if (c.outsideTheTree) {
            EXPECT_EQ(countOutside(line), *c.outsideTheTree ? line.rows.size() : 0u) << c.name;
        }
    }
}

TEST_F(SurvivingRowsTest, DeletedRowsOnFreedPagesDoNotComeBack) {
    makeBook();
    const auto isGone = [](const SQLiteRow& row) { return row[0].bytes == "gone"; };
    // The root zeroed, every other page of the table is read outside the tree.
    zeroPage(path, pageAt(linePages, "/"));
    auto line = valuesOf(read(lineTable));
    EXPECT_EQ(std::count_if(line.begin(), line.end(), isGone), 0);

    // The freed pages still hold the deleted rows: only the freelist tells them apart.
    overwrite(path, 32, std::string(8, '\0'));
    line = valuesOf(read(lineTable));
    EXPECT_GT(std::count_if(line.begin(), line.end(), isGone), 0);
}

// Without page 1 the table's tree is found by its rows, and every page nobody reaches is
// read too.
TEST_F(SurvivingRowsTest, WithoutPageOneTheTreeIsFoundByItsRows) {
    makeBook();
    zeroPage(path, 1);
    const auto line = read(lineTable);
    EXPECT_EQ(line.root, SurvivingRows::Root::foundByContent);
    EXPECT_EQ(line.rows.size() - countOutside(line), lines.size());
    auto read = valuesOf(line);
    for (const auto& row : lines)
        EXPECT_NE(std::find(read.begin(), read.end(), row), read.end()) << row[1].bytes;
    // Without the freelist, the deleted rows left on freed pages are read too.
    for (const auto& row : read)
        EXPECT_TRUE(row[0].bytes == "gone" ||
                    std::find(lines.begin(), lines.end(), row) != lines.end())
            << row[1].bytes;
    EXPECT_TRUE(valuesOf(SurvivingRowsTest::read(memoryTable)) == memory);
}

TEST_F(SurvivingRowsTest, ATableTheSchemaDoesNotHoldHasOnlyPagesNobodyReaches) {
    makeBook();
    // Rows of four integers: no tree holds them.
    const auto missing =
        read({"nothing",
              SQLiteTreeKind::index,
              [](const SQLiteRow& row) {
                  return row.size() == 4 && std::all_of(row.begin(), row.end(), [](const auto& v) {
                             return v.kind == SQLiteValue::Kind::integer;
                         });
              },
              {}});
    EXPECT_EQ(missing.root, SurvivingRows::Root::schemaDidNotRead);
    EXPECT_TRUE(missing.rows.empty());
    // A table of the lines' shape that the schema does not name is found by its rows.
    const auto unnamed = read({"nothing", SQLiteTreeKind::index, hasLineShape, keyOfTexts(2)});
    EXPECT_EQ(unnamed.root, SurvivingRows::Root::foundByContent);
    EXPECT_EQ(unnamed.rows.size(), lines.size());
}

// Random bytes behind a page type byte, a cell count and cell pointers that look right.
std::string garbagePage(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string page(4096, '\0');
    for (auto& b : page)
        b = static_cast<char>(byte(random));
    const char types[] = {0x02, 0x05, 0x0a, 0x0d};
    page[0] = types[byte(random) % 4];
    const int cells = 1 + byte(random) % 40;
    page[3] = 0, page[4] = static_cast<char>(cells);
    for (int i = 0; i < cells; ++i) {
        const int offset = 12 + 2 * cells + std::uniform_int_distribution<int>(0, 3900)(random);
        page[12 + 2 * i] = static_cast<char>(offset >> 8);
        page[13 + 2 * i] = static_cast<char>(offset & 0xff);
    }
    return page;
}

TEST_F(SurvivingRowsTest, GarbagePagesNeverGiveRowsOfTheWrongShape) {
    makeBook();
    const auto intact = readFile(path);
    std::vector<std::uint32_t> leaves;
    for (const auto& page : linePages)
        if (page.type == "leaf")
            leaves.push_back(page.number);
    std::mt19937 random(20240229);
    for (int round = 0; round < 24; ++round) {
        writeFile(path, intact);
        const auto leaf = leaves[random() % leaves.size()];
        overwrite(path, std::uint64_t{leaf - 1} * 4096, garbagePage(random));
        if (round % 2 == 0)
            overwrite(path, std::uint64_t{pageAt(linePages, "/") - 1} * 4096, garbagePage(random));
        std::string beyond;
        for (int page = 0; page < 8; ++page)
            beyond += garbagePage(random);
        overwrite(path, intact.size(), beyond);

        const auto name = "round " + std::to_string(round);
        expectEachReadOnceAmong(valuesOf(read(lineTable)), lines, name);
        expectEachReadOnceAmong(valuesOf(read(deviceEntryTable)), deviceEntries, name);
        EXPECT_TRUE(valuesOf(read(memoryTable)) == memory) << name;
    }
}

} // namespace
} // namespace norvalle
