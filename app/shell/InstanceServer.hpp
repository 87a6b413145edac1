#pragma once

#include "app/shell/InstanceListener.hpp"
#include "app/shell/InstanceMessage.hpp"
#include "app/shell/InstancePeer.hpp"

#include <QObject>
#include <QString>

class QLocalSocket;

namespace norvalle {

// The running copy's end of the single-instance channel: a local socket only the
// user can reach. A connection from another user is refused at once. Each connection
// may send one message line; a message that is too
// long or not ours is dropped with a diagnostic line, a good one is acknowledged and
// told through messageReceived. What a message carries is never printed: its links
// may hold sign-in codes.
class InstanceServer final : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(QString socketName, PeerUidReader peerUid = socketPeerUid,
                            QObject* parent = nullptr);

    // Starts listening, replacing a socket left by a copy that ended without removing
    // it; a socket a live copy listens on is left to it.
    bool listen();
    // Listens again when the socket's path no longer leads to this copy (another copy
    // took it, and may have removed it since); true when launches now find this copy.
    bool listenAgainIfTaken();
    // Stops taking messages and removes the socket.
    void close();
    bool isListening() const { return listener_.isListening(); }

signals:
    void messageReceived(const norvalle::InstanceMessage& message);

private:
    void accept(int descriptor);
    void read(QLocalSocket* socket);
    void drop(QLocalSocket* socket, const char* why);

    QString socketName_;
    PeerUidReader peerUid_;
    InstanceListener listener_;
};

} // namespace norvalle
