#include "app/storage/SQLiteWriteAheadLog.hpp"

#include "app/storage/SQLiteBytes.hpp"
#include "app/storage/SQLiteFileHeader.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace norvalle {
namespace {

// The log's header: magic, version, page size, checkpoint sequence, two salts, checksum.
constexpr std::size_t logHeaderSize = 32;
// The magic's low bit says whether checksums read the words big-endian (1) or little (0).
constexpr std::uint32_t magicLittleEndian = 0x377f0682;
constexpr std::uint32_t magicBigEndian = 0x377f0683;
// The only version of the format.
constexpr std::uint32_t formatVersion = 3007000;
constexpr std::size_t logVersionAt = 4;
constexpr std::size_t logPageSizeAt = 8;
// The two salts; a frame carries a copy of them, which tells it from older frames.
constexpr std::size_t logSaltsAt = 16;
constexpr std::size_t logSaltsSize = 8;
// The header's checksum covers the 24 bytes before it.
constexpr std::size_t logChecksumAt = 24;

// A frame's header: page number, database size after a commit (0 on other frames), the
// salts, and the checksum of everything up to this frame.
constexpr std::size_t frameHeaderSize = 24;
constexpr std::size_t frameCommitSizeAt = 4;
constexpr std::size_t frameSaltsAt = 8;
constexpr std::size_t frameChecksumAt = 16;
// A frame's checksum covers the first 8 bytes of its header, then its page.
constexpr std::size_t frameCheckedHeaderSize = 8;

using Checksum = std::array<std::uint32_t, 2>;

std::uint32_t word(SQLiteBytes bytes, std::size_t at, bool bigEndian) {
    if (bigEndian)
        return static_cast<std::uint32_t>(*readSQLiteBigEndian(bytes, at, 4));
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The log's running checksum (Fibonacci-weighted sums of 32-bit words) carried over
// `bytes`, whose size is a multiple of 8.
Checksum carried(Checksum sums, SQLiteBytes bytes, bool bigEndian) {
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        sums[0] += word(bytes, at, bigEndian) + sums[1];
        sums[1] += word(bytes, at + 4, bigEndian) + sums[0];
    }
    return sums;
}

Checksum stored(SQLiteBytes bytes, std::size_t at) {
    return {static_cast<std::uint32_t>(*readSQLiteBigEndian(bytes, at, 4)),
            static_cast<std::uint32_t>(*readSQLiteBigEndian(bytes, at + 4, 4))};
}

} // namespace

std::optional<SQLiteWriteAheadLog> SQLiteWriteAheadLog::read(const ReadOnlyFile& log) {
    std::array<std::uint8_t, logHeaderSize> header{};
    if (!log.read(0, header))
        return std::nullopt;
    const auto magic = *readSQLiteBigEndian(header, 0, 4);
    const auto pageSize = *readSQLiteBigEndian(header, logPageSizeAt, 4);
    if ((magic != magicLittleEndian && magic != magicBigEndian) ||
        *readSQLiteBigEndian(header, logVersionAt, 4) != formatVersion ||
        !SQLiteFileHeader::isPageSize(pageSize))
        return std::nullopt;
    const bool bigEndian = magic == magicBigEndian;
    Checksum sums = carried({0, 0}, SQLiteBytes(header).first(logChecksumAt), bigEndian);
    if (sums != stored(header, logChecksumAt))
        return std::nullopt;

    SQLiteWriteAheadLog committed{static_cast<std::uint32_t>(pageSize), 0, {}};
    std::unordered_map<std::uint32_t, std::uint64_t> sinceCommit;
    std::vector<std::uint8_t> frame(frameHeaderSize + pageSize);
    for (std::uint64_t at = logHeaderSize; log.read(at, frame); at += frame.size()) {
        const SQLiteBytes bytes(frame);
        const auto page = static_cast<std::uint32_t>(*readSQLiteBigEndian(bytes, 0, 4));
        const auto commitSize =
            static_cast<std::uint32_t>(*readSQLiteBigEndian(bytes, frameCommitSizeAt, 4));
        if (page == 0 ||
            !std::equal(header.begin() + logSaltsAt, header.begin() + logSaltsAt + logSaltsSize,
                        frame.begin() + frameSaltsAt))
            break;
        sums = carried(sums, bytes.first(frameCheckedHeaderSize), bigEndian);
        sums = carried(sums, bytes.subspan(frameHeaderSize), bigEndian);
        if (sums != stored(bytes, frameChecksumAt))
            break;
        sinceCommit[page] = at + frameHeaderSize;
        if (commitSize != 0) {
            committed.pageCount = commitSize;
            committed.frames = (at - logHeaderSize) / frame.size() + 1;
            for (const auto& [number, offset] : sinceCommit)
                committed.pageOffsets[number] = offset;
            sinceCommit.clear();
        }
    }
    if (committed.pageCount == 0)
        return std::nullopt;
    return committed;
}

} // namespace norvalle
