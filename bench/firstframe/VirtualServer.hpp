#pragma once

// The benchmark's own X screen and session bus: an Xvfb server on a free display
// (it picks the number itself), with a plain black root, and a dbus-daemon with the
// tests' bus configuration, both ended with the object.

#include <string>
#include <sys/types.h>

namespace norvalle::firstframe {

class VirtualServer {
public:
    // Throws std::runtime_error when either does not start.
    explicit VirtualServer(const std::string& busConfiguration);
    ~VirtualServer();
    VirtualServer(const VirtualServer&) = delete;
    VirtualServer& operator=(const VirtualServer&) = delete;

    // ":N"
    const std::string& display() const { return display_; }
    const std::string& busAddress() const { return busAddress_; }

private:
    pid_t xvfb_ = -1;
    pid_t bus_ = -1;
    std::string display_;
    std::string busAddress_;
};

} // namespace norvalle::firstframe
