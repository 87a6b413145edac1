/*
 * Opens a regular file once and serves reads at offsets the caller names. The constructor settles
 * the descriptor, the error and the size; afterwards a descriptor of -1 marks an object without a
 * file, on which reads fail and no extents are listed. Reads carry their own offset, so the file
 * position that the search for extents moves does not affect them.
 */
#include "app/storage/ReadOnlyFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace norvalle {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor_ < 0) {
        openError_ = errno;
        return;
    }
    struct stat info {};
    // Asks about the file that was opened, not the path, which may name another by now.
    if (::fstat(descriptor_, &info) != 0)
        openError_ = errno;
    else if (!S_ISREG(info.st_mode))
        openError_ = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (openError_ != 0) {
        ::close(std::exchange(descriptor_, -1));
        return;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// The -1 left in `other` keeps its destructor from closing the descriptor that moved here.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), openError_(other.openError_),
      size_(other.size_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        openError_ = other.openError_;
        size_ = other.size_;
    }
    return *this;
}

// One pread may bring fewer bytes than asked, so the loop goes on from `done`. Asking for 100
// bytes at offset 950 of a 1000-byte file gets 50, then 0, the end of the file, and returns false
// with `into` partly filled.
bool ReadOnlyFile::read(std::uint64_t offset, std::span<std::uint8_t> into) const {
    if (descriptor_ < 0)
        return false;
    std::size_t done = 0;
    while (done < into.size()) {
        const auto count = ::pread(descriptor_, into.data() + done, into.size() - done,
                                   static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> ReadOnlyFile::dataExtents() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> extents;
    if (descriptor_ < 0)
        return extents;
    const auto end = static_cast<off_t>(size_);
    for (off_t at = 0; at < end;) {
        const off_t data = ::lseek(descriptor_, at, SEEK_DATA);
        if (data < 0) {
            // ENXIO: no data past `at`; any other: holes are not told, all is data.
            if (errno != ENXIO)
                extents.emplace_back(at, size_);
            break;
        }
        off_t hole = ::lseek(descriptor_, data, SEEK_HOLE);
        // The end of the file counts as a hole, so data reaching it still closes its extent; a
        // hole past `size_`, in a file grown since, is cut back to it.
        if (hole < 0 || hole > end)
            hole = end;
        extents.emplace_back(data, hole);
        at = hole;
    }
    return extents;
}

} // namespace norvalle
