#include "app/storage/WholeFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle {
namespace {

WholeFile refused(std::string problem) {
    return {WholeFile::Outcome::refused, {}, std::move(problem)};
}

WholeFile unreadable(std::string problem) {
    return {WholeFile::Outcome::unreadable, {}, std::move(problem)};
}

// Closes the descriptor on every path.
struct Descriptor {
    int number;
    ~Descriptor() {
        if (number >= 0)
            ::close(number);
    }
};

} // namespace

WholeFile WholeFile::read(const std::filesystem::path& path, std::uintmax_t maximumSize) {
    // A device is not even opened: opening some acts on them.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return refused("it is not a regular file");
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.number < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return unreadable(std::string("it does not open (") + std::strerror(errno) + ")");
    }
    // The type and size of what was opened, not of what the path named a moment ago.
    if (::fstat(file.number, &info) != 0)
        return unreadable(std::string("it cannot be examined (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode))
        return refused("it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maximumSize)
        return refused("it is larger than " + std::to_string(maximumSize) + " bytes");

    WholeFile whole{Outcome::read, {}, {}};
    whole.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    char beyond[4096];
    while (true) {
        // A file that grows while it is read is followed up to the limit. Past the size
        // it had, a small read tells whether it grew before any room is made for it.
        bool atSize = done == whole.bytes.size();
        auto count =
            atSize ? ::read(file.number, beyond, sizeof beyond)
                   : ::read(file.number, whole.bytes.data() + done, whole.bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return unreadable(std::string("it does not read (") + std::strerror(errno) + ")");
        if (count == 0)
            break;
        if (atSize) {
            if (done + static_cast<std::size_t>(count) > maximumSize)
                return refused("it is larger than " + std::to_string(maximumSize) + " bytes");
            whole.bytes.append(beyond, static_cast<std::size_t>(count));
        }
        done += static_cast<std::size_t>(count);
    }
    whole.bytes.resize(done);
    return whole;
}

} // namespace norvalle
