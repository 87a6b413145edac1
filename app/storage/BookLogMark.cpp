/*
 * Identifies a state of a write-ahead log by copying two small pieces of it, the log header and
 * the header of one frame, so that two marks compare byte for byte. A header is accepted only if
 * its page size is valid, because the frame's position is computed from that size. Questions about
 * commits go to SQLiteWriteAheadLog instead. Each function opens the log afresh and keeps no state
 * between calls.
 */
#include "app/storage/BookLogMark.hpp"

#include "app/storage/ReadOnlyFile.hpp"
#include "app/storage/SQLiteWriteAheadLog.hpp"

#include <cerrno>

namespace norvalle {
namespace {

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// The page size field of a log header: 65536 is written as 1.
std::optional<std::uint32_t> pageSizeOf(const std::array<std::uint8_t, 32>& header) {
    const std::uint32_t field = bigEndian32(header.data() + 8);
    const std::uint32_t size = field == 1 ? 65536 : field;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is refused.
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0)
        return std::nullopt;
    return size;
}

} // namespace

std::optional<BookLogMark> BookLogMark::read(const std::filesystem::path& log,
                                             std::uint64_t frames) {
    ReadOnlyFile file(log);
    BookLogMark mark;
    mark.frames = frames;
    if (!file.isOpen() || frames == 0 || !file.read(0, mark.header))
        return std::nullopt;
    const auto pageSize = pageSizeOf(mark.header);
    if (!pageSize)
        return std::nullopt;
    // Frames count from 1, so frame 3 with 4096-byte pages starts at 32 + 2 * (24 + 4096) = 8272.
    // The check for zero above keeps `frames - 1` from wrapping.
    const std::uint64_t lastFrameOffset = headerSize + (frames - 1) * (frameHeaderSize + *pageSize);
    if (!file.read(lastFrameOffset, mark.lastFrame))
        return std::nullopt;
    return mark;
}

std::uint32_t BookLogMark::sequence() const {
    return bigEndian32(header.data() + 12);
}

std::optional<std::uint32_t> logSequence(const std::filesystem::path& log) {
    ReadOnlyFile file(log);
    std::array<std::uint8_t, BookLogMark::headerSize> header{};
    if (!file.isOpen() || !file.read(0, header) || !pageSizeOf(header))
        return std::nullopt;
    return bigEndian32(header.data() + 12);
}

std::optional<bool> holdsNoCommit(const std::filesystem::path& log) {
    ReadOnlyFile file(log);
    // Only a missing log counts as holding no commit; any other failure to open leaves the answer
    // unknown.
    if (!file.isOpen())
        return file.openError() == ENOENT ? std::optional(true) : std::nullopt;
    return !SQLiteWriteAheadLog::read(file);
}

std::optional<std::uint64_t> committedFrames(const std::filesystem::path& log) {
    ReadOnlyFile file(log);
    if (!file.isOpen())
        return std::nullopt;
    const auto committed = SQLiteWriteAheadLog::read(file);
    return committed ? std::optional(committed->frames) : std::nullopt;
}

} // namespace norvalle
