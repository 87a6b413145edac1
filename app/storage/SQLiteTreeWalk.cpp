#include "app/storage/SQLiteTreeWalk.hpp"

#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SQLitePayload.hpp"

#include <variant>
#include <vector>

namespace norvalle {
namespace {

struct Record {
    SQLiteRow values;
    std::int64_t rowid = 0;
};

// What is left to do, taken last in first out: a page to read or a record to hand over.
using Step = std::variant<std::uint32_t, Record>;

// Page 1's b-tree header follows the file header.
std::size_t headerOffsetOf(std::uint32_t page) {
    return page == 1 ? SQLiteFileHeader::size : 0;
}

class Walk {
public:
    Walk(const SQLiteFileImage& image, std::optional<SQLiteTreeKind> kind,
         std::unordered_set<std::uint32_t>& reached, const SQLiteTreeWalk::Visit& visit)
        : image_(image), kind_(kind), reached_(reached), visit_(visit) {}

    SQLiteTreeWalk from(std::uint32_t root) {
        steps_.push_back(root);
        while (!steps_.empty()) {
            auto step = std::move(steps_.back());
            steps_.pop_back();
            if (auto* record = std::get_if<Record>(&step))
                hand(std::move(*record));
            else
                expand(std::get<std::uint32_t>(step));
        }
        return counts_;
    }

private:
    void hand(Record&& record) {
        if (visit_ && !visit_(std::move(record.values), record.rowid))
            ++counts_.cellsNotDecoded;
    }

    void expand(std::uint32_t number) {
        auto bytes = reached_.count(number) ? std::nullopt : image_.page(number);
        auto page = bytes ? SQLiteTreePage::read(std::move(*bytes), headerOffsetOf(number),
                                                 image_.usableSize())
                          : std::nullopt;
        if (!page || (kind_ && page->kind() != *kind_)) {
            ++counts_.pagesNotRead;
            return;
        }
        kind_ = page->kind();
        reached_.insert(number);
        if (page->isLeaf()) {
            ++counts_.leafPagesRead;
            counts_.leafCellsRead += page->cellCount();
        }
        // Each child comes before the key on its right: pushed in reverse, they are taken
        // in key order.
        std::vector<Step> inOrder;
        for (std::size_t i = 0; i < page->cellCount(); ++i)
            readCell(*page, i, inOrder);
        if (!page->isLeaf())
            inOrder.emplace_back(page->rightChild());
        steps_.insert(steps_.end(), std::make_move_iterator(inOrder.rbegin()),
                      std::make_move_iterator(inOrder.rend()));
    }

    void readCell(const SQLiteTreePage& page, std::size_t index, std::vector<Step>& inOrder) {
        const auto cell = page.cell(index);
        if (!cell) {
            ++counts_.cellsNotDecoded;
            return;
        }
        if (!page.isLeaf())
            inOrder.emplace_back(cell->leftChild);
        if (!cell->hasPayload)
            return;
        std::vector<std::uint32_t> overflowPages;
        auto record = readSQLiteCellRecord(image_, *cell, overflowPages);
        reached_.insert(overflowPages.begin(), overflowPages.end());
        if (record)
            inOrder.emplace_back(Record{std::move(*record), cell->rowid});
        else
            ++counts_.cellsNotDecoded;
    }

    const SQLiteFileImage& image_;
    std::optional<SQLiteTreeKind> kind_;
    std::unordered_set<std::uint32_t>& reached_;
    const SQLiteTreeWalk::Visit& visit_;
    std::vector<Step> steps_;
    SQLiteTreeWalk counts_;
};

} // namespace

SQLiteTreeWalk SQLiteTreeWalk::walk(const SQLiteFileImage& image, std::uint32_t root,
                                    std::optional<SQLiteTreeKind> kind,
                                    std::unordered_set<std::uint32_t>& reached,
                                    const Visit& visit) {
    return Walk(image, kind, reached, visit).from(root);
}

} // namespace norvalle
