#pragma once

// A regular file opened for reading at chosen offsets.

#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

namespace norvalle {

class ReadOnlyFile {
public:
    // Opens `path`; when it does not open, or is not a regular file, `isOpen()` is false
    // and `openError()` gives the errno (EISDIR for a folder, EINVAL for another kind of
    // file). Never waits on a FIFO.
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    int openError() const { return openError_; }
    // The size when it was opened.
    std::uint64_t size() const { return size_; }

    // Fills `into` with the bytes at `offset`; false when fewer are there or the read
    // fails.
    bool read(std::uint64_t offset, std::span<std::uint8_t> into) const;
    // The extents of the file that hold data, as [start, end) offsets in order: the whole
    // file where the file system does not tell its holes.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> dataExtents() const;

private:
    int descriptor_ = -1;
    int openError_ = 0;
    std::uint64_t size_ = 0;
};

} // namespace norvalle
