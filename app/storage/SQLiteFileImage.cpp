#include "app/storage/SQLiteFileImage.hpp"

#include "app/storage/SQLiteFileHeader.hpp"
#include "app/storage/SQLiteWriteAheadLog.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace norvalle {
namespace {

// The page size SQLite gives a new database, taken when no header gives one.
constexpr std::uint32_t defaultPageSize = 4096;

std::optional<SQLiteFileHeader> headerOf(const std::optional<std::vector<std::uint8_t>>& page) {
    return page ? SQLiteFileHeader::read(*page) : std::nullopt;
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
    if (mainHeader && mainHeader->pageSize)
        pageSize_ = *mainHeader->pageSize;
    else if (committed)
        pageSize_ = committed->pageSize;
    else
        pageSize_ = defaultPageSize;

    // Pages past those the files hold would all be absent: they are not counted.
    const auto mainPages = (main_.size() + pageSize_ - 1) / pageSize_;
    std::uint64_t pageCount = mainPages;
    if (committed && committed->pageSize == pageSize_) {
        logPages_ = committed->pageOffsets;
        std::uint64_t highestInLog = 0;
        for (const auto& [number, offset] : logPages_)
            highestInLog = std::max<std::uint64_t>(highestInLog, number);
        pageCount =
            std::min<std::uint64_t>(committed->pageCount, std::max(mainPages, highestInLog));
    }
    pageCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(pageCount, UINT32_MAX));
    usableSize_ = pageSize_;
    if (const auto header = headerOf(page(1));
        header && header->pageSize == pageSize_ &&
        pageSize_ - header->reservedBytes >= SQLiteFileHeader::smallestUsableSize)
        usableSize_ = pageSize_ - header->reservedBytes;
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

} // namespace norvalle
