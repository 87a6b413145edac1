#include "app/storage/SQLiteTreeWalk.hpp"

#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SQLitePayload.hpp"

#include <algorithm>
#include <variant>

namespace norvalle {
namespace {

// The values of an index b-tree record that its key function is given when the whole
// record does not read: the book's keys are its first two values.
constexpr std::size_t keyPrefixValues = 2;

struct Record {
    SQLiteRow values;
    std::int64_t rowid = 0;
};

struct PageStep {
    std::uint32_t number = 0;
    std::size_t depth = 0;
    SQLiteKeyRange keys;
};

// What is left to do, taken last in first out: a page to read or a record to hand over.
using Step = std::variant<PageStep, Record>;

// Page 1's b-tree header follows the file header.
std::size_t headerOffsetOf(std::uint32_t page) {
    return page == 1 ? SQLiteFileHeader::size : 0;
}

// One cell of a page as the walk reads it.
struct ReadCell {
    std::optional<SQLiteCell> cell;
    std::optional<SQLiteRow> record;
    std::optional<std::string> key;
    bool inPlace = true;
};

class TreeWalker {
public:
    TreeWalker(const SQLiteFileImage& image, std::optional<SQLiteTreeKind> kind,
               std::unordered_set<std::uint32_t>& reached, const SQLiteTreeWalk::Visit& visit,
               const SQLiteTreeWalk::KeyOf& keyOf, const SQLiteTreeWalk::Fits& fits)
        : image_(image), kind_(kind), reached_(reached), visit_(visit), keyOf_(keyOf), fits_(fits) {
    }

    SQLiteTreeWalk from(std::uint32_t root) {
        steps_.push_back(PageStep{root, 0, {}});
        while (!steps_.empty()) {
            auto step = std::move(steps_.back());
            steps_.pop_back();
            if (auto* record = std::get_if<Record>(&step))
                hand(std::move(*record));
            else
                expand(std::get<PageStep>(step));
        }
        return counts_;
    }

private:
    void hand(Record&& record) {
        if (!visit_ || visit_(SQLiteRow(record.values), record.rowid))
            return;
        ++counts_.cellsNotDecoded;
        if (auto key = keyOf(record.values, record.rowid))
            counts_.keysNotDecoded.push_back(std::move(*key));
    }

    std::optional<std::string> keyOf(const SQLiteRow& values, std::int64_t rowid) const {
        if (kind_ == SQLiteTreeKind::table)
            return sqliteRowidKey(rowid);
        return keyOf_ ? keyOf_(values) : std::nullopt;
    }

    void lose(const PageStep& step) {
        ++counts_.pagesNotRead;
        counts_.lostBranches.push_back({step.keys, step.depth});
    }

    ReadCell readCell(const SQLiteTreePage& page, std::size_t index,
                      std::vector<std::uint32_t>& overflowPages) const {
        ReadCell read;
        read.cell = page.cell(index);
        if (!read.cell)
            return read;
        if (read.cell->hasPayload)
            read.record = readSQLiteCellRecord(image_, *read.cell, overflowPages);
        if (read.record)
            read.key = keyOf(*read.record, read.cell->rowid);
        else if (kind_ == SQLiteTreeKind::table)
            read.key = sqliteRowidKey(read.cell->rowid);
        else if (auto start = decodeSQLiteRecordStart(read.cell->localPayload, keyPrefixValues))
            read.key = keyOf(*start, 0);
        return read;
    }

    void expand(const PageStep& step) {
        auto bytes = reached_.count(step.number) ? std::nullopt : image_.page(step.number);
        auto page = bytes ? SQLiteTreePage::read(std::move(*bytes), headerOffsetOf(step.number),
                                                 image_.usableSize())
                          : std::nullopt;
        // SQLite leaves no page but the root without a cell: an empty one below it is
        // another page's copy, its branch lost.
        if (!page || (kind_ && page->kind() != *kind_) ||
            (step.depth > 0 && page->cellCount() == 0)) {
            lose(step);
            return;
        }
        kind_ = page->kind();
        std::vector<std::uint32_t> overflowPages;
        std::vector<ReadCell> cells;
        std::size_t inPlace = 0, outOfPlace = 0, fitting = 0, foreign = 0;
        std::optional<std::string> previous = step.keys.after;
        for (std::size_t i = 0; i < page->cellCount(); ++i) {
            auto cell = readCell(*page, i, overflowPages);
            if (cell.key && checksKeys()) {
                cell.inPlace = step.keys.holds(*cell.key) && (!previous || *cell.key > *previous);
                ++(cell.inPlace ? inPlace : outOfPlace);
                if (cell.inPlace)
                    previous = cell.key;
            }
            if (cell.record && fits_)
                ++(fits_(*cell.record) ? fitting : foreign);
            cells.push_back(std::move(cell));
        }
        // A page whose keys mostly lie outside the range its parent gives it is another
        // page's copy or a page of an older tree, and one whose records mostly do not fit
        // is another tree's: its range is lost, not its keys taken.
        if (outOfPlace > inPlace || foreign > fitting) {
            lose(step);
            return;
        }
        reached_.insert(step.number);
        reached_.insert(overflowPages.begin(), overflowPages.end());
        const auto doubtful = doubtfulCells(*page, cells);
        std::vector<Step> inOrder;
        std::optional<std::string> childAfter = step.keys.after;
        std::size_t rows = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto& cell = cells[i];
            const bool known = cell.cell && cell.inPlace;
            if (!page->isLeaf()) {
                // A child's keys end at its right neighbour's key, or the next key known.
                std::optional<std::string> upTo = step.keys.upTo;
                for (std::size_t next = i; next < cells.size(); ++next)
                    if (cells[next].key && cells[next].inPlace) {
                        upTo = cells[next].key;
                        break;
                    }
                if (cell.cell)
                    inOrder.emplace_back(
                        PageStep{cell.cell->leftChild, step.depth + 1, {childAfter, upTo}});
                else
                    counts_.lostBranches.push_back({{childAfter, upTo}, step.depth + 1});
            }
            if (known && cell.key)
                childAfter = cell.key;
            if (!cell.cell) {
                ++(doubtful[i] ? counts_.doubtfulCells : counts_.cellsNotDecoded);
                continue;
            }
            if (!cell.cell->hasPayload)
                continue;
            if (known && cell.record) {
                inOrder.emplace_back(Record{std::move(*cell.record), cell.cell->rowid});
                ++rows;
                continue;
            }
            if (doubtful[i]) {
                ++counts_.doubtfulCells;
                continue;
            }
            ++counts_.cellsNotDecoded;
            if (known && cell.key)
                counts_.keysNotDecoded.push_back(*cell.key);
        }
        if (page->isLeaf()) {
            ++counts_.leafPagesRead;
            counts_.leafCellsRead += rows;
            counts_.mostCellsOnALeaf = std::max(counts_.mostCellsOnALeaf, rows);
            counts_.leafDepth = std::max(counts_.leafDepth.value_or(0), step.depth);
        } else {
            inOrder.emplace_back(
                PageStep{page->rightChild(), step.depth + 1, {childAfter, step.keys.upTo}});
            if (counts_.interiorPagesAt.size() <= step.depth) {
                counts_.interiorPagesAt.resize(step.depth + 1);
                counts_.childrenAt.resize(step.depth + 1);
            }
            ++counts_.interiorPagesAt[step.depth];
            counts_.childrenAt[step.depth] += page->cellCount() + 1;
        }
        // Pushed in reverse, the steps are taken in key order.
        steps_.insert(steps_.end(), std::make_move_iterator(inOrder.rbegin()),
                      std::make_move_iterator(inOrder.rend()));
    }

    // The cells that may stand for no record: past a doubtful count or pointer, or
    // starting inside another cell that read (its start included), as no two cells of a
    // page overlap.
    static std::vector<bool> doubtfulCells(const SQLiteTreePage& page,
                                           const std::vector<ReadCell>& cells) {
        struct Taken {
            std::size_t start, end, cell;
        };
        std::vector<Taken> taken;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto& cell = cells[i];
            if (!cell.cell || !cell.inPlace || (cell.cell->hasPayload && !cell.record))
                continue;
            const auto start = page.cellOffset(i);
            auto end = start + 1;
            if (!cell.cell->localPayload.empty())
                end =
                    static_cast<std::size_t>(cell.cell->localPayload.data() - page.bytes().data()) +
                    cell.cell->localPayload.size();
            taken.push_back({start, end, i});
        }
        std::vector<bool> doubtful(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto at = page.cellOffset(i);
            doubtful[i] = page.isDoubtful(i) ||
                          std::any_of(taken.begin(), taken.end(), [&](const Taken& other) {
                              return other.cell != i && at >= other.start && at < other.end;
                          });
        }
        return doubtful;
    }

    bool checksKeys() const { return kind_ == SQLiteTreeKind::table || keyOf_; }

    const SQLiteFileImage& image_;
    std::optional<SQLiteTreeKind> kind_;
    std::unordered_set<std::uint32_t>& reached_;
    const SQLiteTreeWalk::Visit& visit_;
    const SQLiteTreeWalk::KeyOf& keyOf_;
    const SQLiteTreeWalk::Fits& fits_;
    std::vector<Step> steps_;
    SQLiteTreeWalk counts_;
};

} // namespace

std::string sqliteRowidKey(std::int64_t rowid) {
    // Big-endian with the sign bit flipped: the bytes sort as the signed numbers do.
    const auto bits = static_cast<std::uint64_t>(rowid) ^ (std::uint64_t{1} << 63);
    std::string key(8, '\0');
    for (int i = 0; i < 8; ++i)
        key[static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i) & 0xff);
    return key;
}

std::optional<double> SQLiteTreeWalk::leavesUnder(std::size_t depth) const {
    if (!leafDepth)
        return std::nullopt;
    std::size_t pages = 0, children = 0;
    for (std::size_t at = 0; at < interiorPagesAt.size(); ++at) {
        pages += interiorPagesAt[at];
        children += childrenAt[at];
    }
    double leaves = 1;
    for (std::size_t at = depth; at < *leafDepth; ++at) {
        if (at < interiorPagesAt.size() && interiorPagesAt[at] > 0)
            leaves *= double(childrenAt[at]) / double(interiorPagesAt[at]);
        else if (pages > 0)
            leaves *= double(children) / double(pages);
        else
            return std::nullopt;
    }
    return leaves;
}

SQLiteTreeWalk SQLiteTreeWalk::walk(const SQLiteFileImage& image, std::uint32_t root,
                                    std::optional<SQLiteTreeKind> kind,
                                    std::unordered_set<std::uint32_t>& reached, const Visit& visit,
                                    const KeyOf& keyOf, const Fits& fits) {
    return TreeWalker(image, kind, reached, visit, keyOf, fits).from(root);
}

} // namespace norvalle
