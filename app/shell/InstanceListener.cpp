#include "app/shell/InstanceListener.hpp"

#include "core/base/Diagnostics.hpp"

#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace norvalle {
namespace {

// How long the listener rests after finding no descriptor left.
constexpr std::chrono::milliseconds descriptorPause{500};

std::string errnoText(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// Whether a process listens on the socket at `address`: a connection is made, or would
// wait in a full queue. Nothing is sent; the connection ends at once.
bool isAnswered(const sockaddr_un& address) {
    int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return false;
    const bool answered =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS;
    ::close(probe);
    return answered;
}

std::optional<std::pair<dev_t, ino_t>> fileAt(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return std::pair(info.st_dev, info.st_ino);
}

} // namespace

InstanceListener::InstanceListener(QObject* parent) : QObject(parent) {
    retry_.setSingleShot(true);
    retry_.setInterval(descriptorPause);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (notifier_)
            notifier_->setEnabled(true);
        acceptWaiting();
    });
}

InstanceListener::~InstanceListener() {
    close();
}

bool InstanceListener::listen(const QString& path, std::string& failure) {
    close();
    const QByteArray file = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || std::size_t(file.size()) >= sizeof address.sun_path) {
        failure = "no usable socket path";
        return false;
    }
    std::memcpy(address.sun_path, file.constData(), std::size_t(file.size()));
    int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        failure = errnoText("socket");
        return false;
    }
    // A socket left by a copy that ended is taken over; one that a live copy listens on
    // stays its own, so that later launches still find that copy.
    if (isAnswered(address)) {
        ::close(descriptor);
        failure = "a running copy listens on it";
        return false;
    }
    ::unlink(file.constData());
    // Bound but not yet listening, the socket refuses connections: it is made the user's
    // alone before anyone can connect.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(file.constData(), 0600) != 0 || ::listen(descriptor, SOMAXCONN) != 0) {
        failure = errnoText("listen");
        ::close(descriptor);
        ::unlink(file.constData());
        return false;
    }
    descriptor_ = descriptor;
    path_ = path;
    boundFile_ = fileAt(file);
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceListener::acceptWaiting);
    return true;
}

void InstanceListener::close() {
    if (descriptor_ < 0)
        return;
    retry_.stop();
    notifier_.reset();
    ::close(descriptor_);
    descriptor_ = -1;
    // Another copy may have put its own socket at the path meanwhile: it stays.
    if (holdsItsPath())
        ::unlink(path_.toLocal8Bit().constData());
    path_.clear();
    boundFile_.reset();
}

bool InstanceListener::holdsItsPath() const {
    return boundFile_ && fileAt(path_.toLocal8Bit()) == boundFile_;
}

void InstanceListener::acceptWaiting() {
    while (descriptor_ >= 0) {
        int connection = ::accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection >= 0) {
            short_ = false;
            emit accepted(connection);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
            pauseForDescriptors();
        // Otherwise the queue is empty: nothing to do until the next connection.
        return;
    }
}

void InstanceListener::pauseForDescriptors() {
    if (!short_)
        Diagnostics::report("SingleInstance",
                            "no descriptor is left for another launch; trying again soon");
    short_ = true;
    // The waiting connection keeps the socket readable: the notifier would fire at once.
    notifier_->setEnabled(false);
    retry_.start();
}

} // namespace norvalle
