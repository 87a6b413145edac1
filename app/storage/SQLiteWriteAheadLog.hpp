#pragma once

// The committed pages of an SQLite write-ahead log: for each page, the offset of its last
// frame within the last valid commit, as SQLite recovers the log when it has no index.

#include "app/storage/ReadOnlyFile.hpp"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace norvalle {

struct SQLiteWriteAheadLog {
    // The page size the log's header gives.
    std::uint32_t pageSize = 0;
    // The size of the database in pages after the last commit.
    std::uint32_t pageCount = 0;
    // Where each page's content starts in the log.
    std::unordered_map<std::uint32_t, std::uint64_t> pageOffsets;
    // The frames up to and with the last commit's, from 1.
    std::uint64_t frames = 0;

    // None when the log holds no committed frame: its header is short, of another version
    // or fails its checksum, or no valid frame is a commit. Frames are read up to the first
    // that is torn, of an older generation (other salts) or fails its cumulative checksum;
    // frames after the last commit frame are left out. A read that fails ends the log.
    static std::optional<SQLiteWriteAheadLog> read(const ReadOnlyFile& log);
};

} // namespace norvalle
