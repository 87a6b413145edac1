/*
 * Asks the kernel which user is at the other end of a local socket and compares it with this
 * process's user.
 */
#include "app/shell/InstancePeer.hpp"

#include <sys/socket.h>
#include <unistd.h>

namespace norvalle {

std::optional<uid_t> socketPeerUid(qintptr descriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool peerIsThisUser(const PeerUidReader& peerUid, qintptr descriptor) {
    const auto uid = peerUid(descriptor);
    // A peer whose uid cannot be read counts as another user.
    return uid && *uid == ::getuid();
}

} // namespace norvalle
