/*
 * Reads a whole file through one descriptor, giving refusals back as values and throwing system
 * errors as CalendarStoreError. Each way out, throws included, closes the file through the
 * Descriptor.
 */
#include "app/services/BoundedFileRead.hpp"

#include "app/services/CalendarStore.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle {

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

CalendarStoreError unreadable(const QString& path) {
    return CalendarStoreError("the file " + path.toStdString() + " cannot be read");
}

} // namespace

std::variant<std::string, RefusedFile> readRegularFile(const QString& path, std::size_t limit) {
    auto name = path.toLocal8Bit();
    struct stat status {};
    // A failing stat is let through: the open below then meets the same path and throws if it
    // fails too.
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return RefusedFile{"it is not a regular file"};
    Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        throw unreadable(path);
    if (::fstat(file.get(), &status) != 0)
        throw unreadable(path);
    // The path may have come to name something else since the first check, so the opened file is
    // asked again.
    if (!S_ISREG(status.st_mode))
        return RefusedFile{"it is not a regular file"};
    if (static_cast<std::size_t>(status.st_size) > limit)
        return RefusedFile{"it is larger than " + std::to_string(limit) + " bytes"};
    // The size may change while reading: read one byte past the limit at most.
    std::string bytes;
    char buffer[65536];
    // A file of exactly `limit` bytes stays in the loop until a read returns 0; one byte more ends
    // it and is refused.
    while (bytes.size() <= limit) {
        auto got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw unreadable(path);
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return RefusedFile{"it is larger than " + std::to_string(limit) + " bytes"};
}

} // namespace norvalle
