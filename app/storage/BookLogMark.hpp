#pragma once

// The book's write-ahead log as this copy last wrote it, told as SQLite tells its own log:
// by the log's header (its page size, checkpoint sequence and salts) and by the header of
// the frame that ended the last commit, whose salts and cumulative checksum cover every
// frame before it. A log that reads the same there holds what this copy wrote, whatever
// its inode or times say; a log restored from a backup, or another book's, does not.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace norvalle {

struct BookLogMark {
    static constexpr std::size_t headerSize = 32;
    static constexpr std::size_t frameHeaderSize = 24;

    std::array<std::uint8_t, headerSize> header{};
    // The frames the log held when its last commit ended, from 1.
    std::uint64_t frames = 0;
    std::array<std::uint8_t, frameHeaderSize> lastFrame{};

    // The mark of the log at `log` whose last commit ended at frame `frames`; none when the
    // log is absent, shorter, or its header gives no page size.
    static std::optional<BookLogMark> read(const std::filesystem::path& log, std::uint64_t frames);
    // The log's checkpoint sequence: SQLite counts it up each time a writer starts the log
    // over, which it does only once every commit of the log before is in the file.
    std::uint32_t sequence() const;
    bool operator==(const BookLogMark&) const = default;
};

// The checkpoint sequence of the log at `log`; none when it is absent or its header does
// not read.
std::optional<std::uint32_t> logSequence(const std::filesystem::path& log);

// Whether the log at `log` holds no commit SQLite would replay: absent, emptied by a
// checkpoint, or holding only frames of no valid commit. None when it could not be opened.
std::optional<bool> holdsNoCommit(const std::filesystem::path& log);

// The frames of the log at `log` up to and with its last valid commit; none when it holds
// no commit or could not be read.
std::optional<std::uint64_t> committedFrames(const std::filesystem::path& log);

} // namespace norvalle
