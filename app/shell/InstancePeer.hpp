#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace norvalle {

// The user id of the process at the other end of a connected local socket, as the
// kernel recorded it (SO_PEERCRED); nothing when the descriptor does not tell.
std::optional<uid_t> socketPeerUid(qintptr descriptor);

// How either end of the hand-over learns its peer's user; socketPeerUid but in tests.
using PeerUidReader = std::function<std::optional<uid_t>(qintptr descriptor)>;

// True when the peer read through `peerUid` is this process's own user.
bool peerIsThisUser(const PeerUidReader& peerUid, qintptr descriptor);

} // namespace norvalle
