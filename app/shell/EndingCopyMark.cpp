#include "app/shell/EndingCopyMark.hpp"

#include "app/shell/InstanceSocketName.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace norvalle::EndingCopyMark {
namespace {

// "\0norvalle-ending-1000-<16 hex digits of the folder's digest>": the user's and the
// folder's, spelled without any stat, which would wait for the disk.
sockaddr_un markAddress(const std::filesystem::path& dataFolder, socklen_t& length) {
    const std::string name =
        "norvalle-ending-" + std::to_string(::getuid()) + "-" +
        folderSocketTag(std::filesystem::absolute(dataFolder).lexically_normal().string());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The leading zero of the abstract namespace, then the name without its own.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// The descriptor bound to the mark, or -1 with errno set.
int bindMark(const std::filesystem::path& dataFolder) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    socklen_t length = 0;
    const sockaddr_un address = markAddress(dataFolder, length);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

} // namespace

bool raise(const std::filesystem::path& dataFolder) {
    // Never closed: the mark goes with the process.
    return bindMark(dataFolder) >= 0;
}

bool isRaised(const std::filesystem::path& dataFolder) {
    const int descriptor = bindMark(dataFolder);
    if (descriptor >= 0) {
        ::close(descriptor);
        return false;
    }
    return errno == EADDRINUSE;
}

} // namespace norvalle::EndingCopyMark
