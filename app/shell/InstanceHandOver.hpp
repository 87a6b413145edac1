#pragma once

#include "app/shell/InstanceMessage.hpp"
#include "app/shell/InstancePeer.hpp"

#include <QString>
#include <chrono>

namespace norvalle {

// Hands `message` to the copy listening on `socketName` and waits for its
// acknowledgement; true only when the running copy answered within `patience`. A socket
// held by another user's process is told nothing: its links may carry sign-in codes.
bool handOverToRunningCopy(const QString& socketName, const InstanceMessage& message,
                           std::chrono::milliseconds patience,
                           const PeerUidReader& peerUid = socketPeerUid);

} // namespace norvalle
