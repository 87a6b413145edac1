#include "app/storage/SQLitePayload.hpp"

#include <algorithm>
#include <unordered_set>

namespace norvalle {
namespace {

// An overflow page starts with the number of the next one (0 on the last), then content.
constexpr std::size_t nextPageSize = 4;

} // namespace

std::optional<std::vector<std::uint8_t>>
readSQLitePayload(const SQLiteFileImage& image, const SQLiteCell& cell,
                  std::vector<std::uint32_t>& overflowPages) {
    std::vector<std::uint8_t> payload(cell.localPayload.begin(), cell.localPayload.end());
    const std::uint64_t perPage = image.usableSize() - nextPageSize;
    // A payload longer than every page of the file could hold is not read at all.
    if (cell.payloadSize - payload.size() > std::uint64_t{image.pageCount()} * perPage)
        return std::nullopt;
    std::unordered_set<std::uint32_t> met;
    for (auto next = cell.firstOverflowPage; payload.size() < cell.payloadSize;) {
        if (!met.insert(next).second)
            return std::nullopt;
        const auto page = image.page(next);
        if (!page)
            return std::nullopt;
        overflowPages.push_back(next);
        const auto left = cell.payloadSize - payload.size();
        const auto content = SQLiteBytes(*page).subspan(nextPageSize, perPage);
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(left, perPage));
        payload.insert(payload.end(), content.begin(), content.begin() + taken);
        next = static_cast<std::uint32_t>(*readSQLiteBigEndian(*page, 0, nextPageSize));
    }
    return payload;
}

std::optional<SQLiteRow> readSQLiteCellRecord(const SQLiteFileImage& image, const SQLiteCell& cell,
                                              std::vector<std::uint32_t>& overflowPages) {
    const auto payload = readSQLitePayload(image, cell, overflowPages);
    return payload ? decodeSQLiteRecord(*payload) : std::nullopt;
}

} // namespace norvalle
