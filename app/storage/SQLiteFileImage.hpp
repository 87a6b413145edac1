#pragma once

// The pages of an SQLite database file as its write-ahead log leaves them, read straight
// from the files, for reading what is left of a damaged database.

#include "app/storage/ReadOnlyFile.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace norvalle {

class SQLiteFileImage {
public:
    struct Opening;

    // Opens `file` and, when there is one, `file` + "-wal" (the -shm is not read). The
    // page size is the log's, else the one at which the file's pages read as b-tree
    // pages, the header's winning a tie, else 4096; a log of another page size than the
    // one taken is not used. Damaged content never fails the opening: it gives absent
    // pages.
    static Opening open(const std::filesystem::path& file);

    std::uint32_t pageSize() const { return pageSize_; }
    // The bytes of each page that hold content: the page size less the bytes reserved at
    // the end of each page, as page 1's header gives them unless the file's first pages
    // keep cells in those bytes (none reserved then, nor when page 1 does not read).
    std::uint32_t usableSize() const { return usableSize_; }
    // Pages are numbered from 1 to this: the database size the last commit in the log
    // gives (no more than the files hold), else the main file's size in pages (a short
    // last page counted). A log page numbered past the main file's pages and the log's
    // frames together cannot be one the database grew to, and is not taken.
    std::uint32_t pageCount() const { return pageCount_; }
    // The pages that hold something, in order: those of the log, and those of the main
    // file outside the holes of a sparse file, which read as zeros.
    std::vector<std::uint32_t> pagesHeld() const;
    // What of the main file's header does not fit the file: a page size or reserved bytes
    // other than those its pages bear out, a schema format or text encoding SQLite never
    // writes. None when the header fits, or there is no header to read.
    std::optional<std::string> headerMisfit() const;
    // Whether a committed transaction of the log was read.
    bool readsLog() const { return !logPages_.empty(); }

    // The content of page `number`: from its last committed frame in the log, else from
    // the main file. None when the number is 0 or past `pageCount()`, or the page is not
    // all there (the file is cut) or does not read.
    std::optional<std::vector<std::uint8_t>> page(std::uint32_t number) const;

private:
    SQLiteFileImage(ReadOnlyFile main, std::optional<ReadOnlyFile> log);

    ReadOnlyFile main_;
    std::optional<ReadOnlyFile> log_;
    std::unordered_map<std::uint32_t, std::uint64_t> logPages_;
    std::uint32_t pageSize_ = 4096;
    std::uint32_t usableSize_ = 4096;
    std::uint32_t pageCount_ = 0;
    std::optional<std::string> headerMisfit_;
};

struct SQLiteFileImage::Opening {
    std::optional<SQLiteFileImage> image;
    // When `image` is none: the file that did not open (the database or its log) and the
    // errno of its opening.
    std::filesystem::path unopened;
    int error = 0;
};

} // namespace norvalle
