#include "app/storage/SQLiteTreePage.hpp"

#include "app/storage/SQLiteFileHeader.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// The type byte that opens a b-tree page's header.
constexpr std::uint8_t indexInteriorType = 0x02;
constexpr std::uint8_t tableInteriorType = 0x05;
constexpr std::uint8_t indexLeafType = 0x0a;
constexpr std::uint8_t tableLeafType = 0x0d;
// The number of cells, two bytes.
constexpr std::size_t cellCountAt = 3;
// The first freeblock, two bytes; each freeblock starts with the next one's offset and
// its own size, two bytes each.
constexpr std::size_t firstFreeblockAt = 1;
constexpr std::size_t freeblockHeaderSize = 4;
// Where the cell content area starts, two bytes, 0 standing for 65536.
constexpr std::size_t contentStartAt = 5;
// The child right of every key, four bytes, on interior pages only.
constexpr std::size_t rightChildAt = 8;
// The header's size; the cell pointer array (two bytes a cell) follows it.
constexpr std::size_t leafHeaderSize = 8;
constexpr std::size_t interiorHeaderSize = 12;
// Page numbers and the pointer to a payload's first overflow page take four bytes.
constexpr std::size_t childPointerSize = 4;
// A cell pointer offset that no cell has: it lies in the header.
constexpr std::uint16_t noCell = 0;

struct PageType {
    SQLiteTreeKind kind;
    bool leaf;
};

std::optional<PageType> typeOf(std::uint8_t byte) {
    switch (byte) {
    case indexInteriorType:
        return PageType{SQLiteTreeKind::index, false};
    case tableInteriorType:
        return PageType{SQLiteTreeKind::table, false};
    case indexLeafType:
        return PageType{SQLiteTreeKind::index, true};
    case tableLeafType:
        return PageType{SQLiteTreeKind::table, true};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<SQLiteTreePage> SQLiteTreePage::read(std::vector<std::uint8_t> page,
                                                   std::size_t headerOffset,
                                                   std::uint32_t usableSize) {
    const SQLiteBytes usable(page.data(), std::min<std::size_t>(usableSize, page.size()));
    if (headerOffset >= usable.size())
        return std::nullopt;
    const auto type = typeOf(usable[headerOffset]);
    if (!type || usable.size() < SQLiteFileHeader::smallestUsableSize)
        return std::nullopt;
    SQLiteTreePage tree;
    tree.kind_ = type->kind;
    tree.leaf_ = type->leaf;
    const std::size_t headerSize = tree.leaf_ ? leafHeaderSize : interiorHeaderSize;
    if (headerSize > usable.size() - headerOffset)
        return std::nullopt;
    auto cellCount = *readSQLiteBigEndian(usable, headerOffset + cellCountAt, 2);
    if (!tree.leaf_)
        tree.rightChild_ = static_cast<std::uint32_t>(
            *readSQLiteBigEndian(usable, headerOffset + rightChildAt, childPointerSize));
    const std::size_t pointersAt = headerOffset + headerSize;
    cellCount = std::min<std::uint64_t>(cellCount, (usable.size() - pointersAt) / 2);
    auto contentStart = *readSQLiteBigEndian(usable, headerOffset + contentStartAt, 2);
    if (contentStart == 0)
        contentStart = 65536;
    tree.contentStart_ = static_cast<std::uint32_t>(contentStart);
    tree.trustedCells_ = contentStart < pointersAt
                             ? 0
                             : std::min<std::size_t>(cellCount, (contentStart - pointersAt) / 2);
    // A cell lies past the pointers that are not doubtful.
    const std::size_t contentAt = pointersAt + tree.trustedCells_ * 2;
    for (std::size_t i = 0; i < cellCount; ++i) {
        const auto offset = *readSQLiteBigEndian(usable, pointersAt + 2 * i, 2);
        const bool inContent = offset >= contentAt && offset < usable.size();
        tree.cellOffsets_.push_back(inContent ? static_cast<std::uint16_t>(offset) : noCell);
    }
    // The chain of freeblocks, each after the last, within the page: it ends.
    auto freeblock = *readSQLiteBigEndian(usable, headerOffset + firstFreeblockAt, 2);
    for (std::size_t last = 0;
         freeblock > last && freeblock + freeblockHeaderSize <= usable.size();) {
        const auto next = *readSQLiteBigEndian(usable, freeblock, 2);
        const auto size = *readSQLiteBigEndian(usable, freeblock + 2, 2);
        tree.freeblocks_.emplace_back(freeblock,
                                      std::min<std::size_t>(freeblock + size, usable.size()));
        last = freeblock;
        freeblock = next;
    }
    tree.usableSize_ = static_cast<std::uint32_t>(usable.size());
    tree.bytes_ = std::move(page);
    return tree;
}

bool SQLiteTreePage::isDoubtful(std::size_t index) const {
    const auto at = cellOffsets_.at(index);
    return index >= trustedCells_ || at < contentStart_ ||
           std::any_of(freeblocks_.begin(), freeblocks_.end(),
                       [&](const auto& block) { return at >= block.first && at < block.second; });
}

std::optional<SQLiteCell> SQLiteTreePage::cell(std::size_t index) const {
    const SQLiteBytes usable(bytes_.data(), usableSize_);
    std::size_t at = cellOffsets_.at(index);
    if (at == noCell)
        return std::nullopt;
    SQLiteCell cell;
    if (!leaf_) {
        const auto child = readSQLiteBigEndian(usable, at, childPointerSize);
        if (!child)
            return std::nullopt;
        cell.leftChild = static_cast<std::uint32_t>(*child);
        at += childPointerSize;
    }
    std::optional<SQLiteVarint> payloadSize;
    if (kind_ == SQLiteTreeKind::index || leaf_) {
        if (!(payloadSize = readSQLiteVarint(usable, at)))
            return std::nullopt;
        at += payloadSize->length;
    }
    if (kind_ == SQLiteTreeKind::table) {
        const auto rowid = readSQLiteVarint(usable, at);
        if (!rowid)
            return std::nullopt;
        cell.rowid = static_cast<std::int64_t>(rowid->value);
        at += rowid->length;
    }
    if (!payloadSize)
        return cell;
    cell.hasPayload = true;
    cell.payloadSize = payloadSize->value;
    const auto local = localSize(cell.payloadSize);
    if (local > usable.size() - at)
        return std::nullopt;
    cell.localPayload = usable.subspan(at, static_cast<std::size_t>(local));
    if (local < cell.payloadSize) {
        const auto overflow = readSQLiteBigEndian(usable, at + local, childPointerSize);
        if (!overflow || *overflow == 0)
            return std::nullopt;
        cell.firstOverflowPage = static_cast<std::uint32_t>(*overflow);
    }
    return cell;
}

std::uint64_t SQLiteTreePage::localSize(std::uint64_t payloadSize) const {
    // The file format's limits on the payload a cell keeps on its page (usable size U).
    const std::uint64_t usable = usableSize_;
    const std::uint64_t maximum = kind_ == SQLiteTreeKind::table
                                      ? usable - 35                    // table leaf: U - 35
                                      : (usable - 12) * 64 / 255 - 23; // index: about a quarter
    const std::uint64_t minimum = (usable - 12) * 32 / 255 - 23;
    if (payloadSize <= maximum)
        return payloadSize;
    // Spilled payloads keep as much as fills whole overflow pages, within the limits.
    const std::uint64_t whole = minimum + (payloadSize - minimum) % (usable - 4);
    return whole <= maximum ? whole : minimum;
}

} // namespace norvalle
