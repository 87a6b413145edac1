#include "app/storage/SQLiteFileImage.hpp"

#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SQLiteWriteAheadLog.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <set>

namespace norvalle {
namespace {

// The page size SQLite gives a new database, taken when nothing else gives one.
constexpr std::uint32_t defaultPageSize = 4096;
// The bytes at the start of the file in which page sizes are tried: a few dozen pages of
// the largest size.
constexpr std::uint64_t triedBytes = std::uint64_t{1} << 20;
// A b-tree page's header: type byte, first freeblock (2), cell count (2), start of the
// cell content (2, 0 standing for 65536); interior pages add the right child (4).
constexpr std::size_t headerFirstFreeblockAt = 1;
constexpr std::size_t headerCellCountAt = 3;
constexpr std::size_t headerContentStartAt = 5;
// The schema format number (1 to 4) and the text encoding (1 to 3), four bytes each.
constexpr std::size_t schemaFormatAt = 44;
constexpr std::size_t textEncodingAt = 56;

// Whether `page` (a page of `pageSize` bytes) reads as a b-tree page whose cells all lie
// within its first `usable` bytes: its header, cell pointers and content start agree.
bool looksLikeTreePage(SQLiteBytes page, std::uint32_t usable) {
    if (page.empty())
        return false;
    const std::uint8_t type = page[0];
    if (type != 0x02 && type != 0x05 && type != 0x0a && type != 0x0d)
        return false;
    const std::size_t headerSize = type == 0x0a || type == 0x0d ? 8 : 12;
    const auto cells = readSQLiteBigEndian(page, headerCellCountAt, 2);
    auto contentStart = readSQLiteBigEndian(page, headerContentStartAt, 2);
    const auto freeblock = readSQLiteBigEndian(page, headerFirstFreeblockAt, 2);
    if (!cells || !contentStart || !freeblock)
        return false;
    if (*contentStart == 0)
        contentStart = 65536;
    const std::uint64_t pointersEnd = headerSize + 2 * *cells;
    if (pointersEnd > usable || *contentStart > usable ||
        (*cells > 0 && *contentStart < pointersEnd))
        return false;
    if (*freeblock != 0 && (*freeblock < pointersEnd || *freeblock >= usable))
        return false;
    for (std::size_t i = 0; i < *cells; ++i) {
        const auto pointer = *readSQLiteBigEndian(page, headerSize + 2 * i, 2);
        if (pointer < *contentStart || pointer >= usable)
            return false;
    }
    return true;
}

// The pages after the first, in the file's first bytes, that read as b-tree pages when
// the file is cut into pages of `pageSize` bytes of which `usable` hold content.
std::size_t treePagesAt(const std::vector<std::uint8_t>& start, std::uint32_t pageSize,
                        std::uint32_t usable) {
    std::size_t count = 0;
    for (std::size_t at = pageSize; at + pageSize <= start.size(); at += pageSize)
        count += looksLikeTreePage(SQLiteBytes(start).subspan(at, pageSize), usable) ? 1 : 0;
    return count;
}

struct Layout {
    std::uint32_t pageSize = defaultPageSize;
    std::uint32_t reservedBytes = 0;
};

// The page size and reserved bytes that the file's first pages bear out: the header's
// page size (else the log's) unless another size reads more of them as b-tree pages (a
// larger one winning a tie, as its pages are among the smaller's), and the header's
// reserved bytes unless a page keeps cells in them.
Layout layoutOf(const ReadOnlyFile& main, const std::optional<SQLiteFileHeader>& header,
                const std::optional<std::uint32_t>& logPageSize) {
    std::vector<std::uint8_t> start(static_cast<std::size_t>(std::min(main.size(), triedBytes)));
    if (!main.read(0, start))
        start.clear();
    Layout layout;
    layout.pageSize = header && header->pageSize ? *header->pageSize
                      : logPageSize              ? *logPageSize
                                                 : defaultPageSize;
    std::size_t best = treePagesAt(start, layout.pageSize, layout.pageSize);
    for (std::uint32_t size = 65536; size >= 512; size /= 2) {
        const auto count = treePagesAt(start, size, size);
        if (count > best) {
            best = count;
            layout.pageSize = size;
        }
    }
    const std::uint32_t reserved = header ? header->reservedBytes : 0;
    if (reserved > 0 && layout.pageSize - reserved >= SQLiteFileHeader::smallestUsableSize &&
        treePagesAt(start, layout.pageSize, layout.pageSize - reserved) ==
            treePagesAt(start, layout.pageSize, layout.pageSize))
        layout.reservedBytes = reserved;
    return layout;
}

} // namespace

SQLiteFileImage::Opening SQLiteFileImage::open(const std::filesystem::path& file) {
    ReadOnlyFile main(file);
    if (!main.isOpen())
        return {std::nullopt, file, main.openError()};
    auto logPath = file;
    logPath += "-wal";
    ReadOnlyFile log(logPath);
    if (!log.isOpen() && log.openError() != ENOENT)
        return {std::nullopt, logPath, log.openError()};
    std::optional<ReadOnlyFile> present;
    if (log.isOpen())
        present = std::move(log);
    return {SQLiteFileImage(std::move(main), std::move(present)), {}, 0};
}

SQLiteFileImage::SQLiteFileImage(ReadOnlyFile main, std::optional<ReadOnlyFile> log)
    : main_(std::move(main)), log_(std::move(log)) {
    std::vector<std::uint8_t> start(SQLiteFileHeader::size);
    const auto mainHeader = main_.read(0, start) ? SQLiteFileHeader::read(start) : std::nullopt;
    const auto committed = log_ ? SQLiteWriteAheadLog::read(*log_) : std::nullopt;
    const auto layout =
        layoutOf(main_, mainHeader, committed ? std::optional(committed->pageSize) : std::nullopt);
    pageSize_ = layout.pageSize;

    // Pages past those the files hold would all be absent: they are not counted.
    const std::uint64_t mainPages = (main_.size() + pageSize_ - 1) / pageSize_;
    std::uint64_t pageCount = mainPages;
    if (committed && committed->pageSize == pageSize_) {
        // A database grows a page at a time, each new page written to the log or the
        // file: no page it holds lies past the file's pages and the log's frames.
        const std::uint64_t highestPossible = mainPages + committed->pageOffsets.size();
        std::uint64_t highestInLog = 0;
        for (const auto& [number, offset] : committed->pageOffsets) {
            if (number > highestPossible)
                continue;
            logPages_.emplace(number, offset);
            highestInLog = std::max<std::uint64_t>(highestInLog, number);
        }
        pageCount =
            std::min<std::uint64_t>(committed->pageCount, std::max(mainPages, highestInLog));
    }
    pageCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(pageCount, UINT32_MAX - 1));
    usableSize_ = pageSize_ - layout.reservedBytes;
    if (mainHeader) {
        const auto format = *readSQLiteBigEndian(start, schemaFormatAt, 4);
        const auto encoding = *readSQLiteBigEndian(start, textEncodingAt, 4);
        if (mainHeader->pageSize != pageSize_)
            headerMisfit_ = "its header's page size is not its pages'";
        else if (mainHeader->reservedBytes != layout.reservedBytes)
            headerMisfit_ = "its header's reserved bytes hold cells";
        else if (format < 1 || format > 4)
            headerMisfit_ = "its header's schema format is " + std::to_string(format);
        else if (encoding > 3)
            headerMisfit_ = "its header's text encoding is " + std::to_string(encoding);
    }
}

std::optional<std::vector<std::uint8_t>> SQLiteFileImage::page(std::uint32_t number) const {
    if (number == 0 || number > pageCount_)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(pageSize_);
    const auto inLog = logPages_.find(number);
    const bool read = inLog != logPages_.end()
                          ? log_->read(inLog->second, bytes)
                          : main_.read(std::uint64_t{number - 1} * pageSize_, bytes);
    if (!read)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> SQLiteFileImage::headerMisfit() const {
    return headerMisfit_;
}

std::vector<std::uint32_t> SQLiteFileImage::pagesHeld() const {
    std::set<std::uint32_t> held;
    for (const auto& [number, offset] : logPages_)
        if (number <= pageCount_)
            held.insert(number);
    for (const auto& [from, to] : main_.dataExtents()) {
        const std::uint64_t first = from / pageSize_ + 1;
        const std::uint64_t last =
            std::min<std::uint64_t>((to + pageSize_ - 1) / pageSize_, pageCount_);
        for (std::uint64_t number = first; number <= last; ++number)
            held.insert(static_cast<std::uint32_t>(number));
    }
    return {held.begin(), held.end()};
}

} // namespace norvalle
