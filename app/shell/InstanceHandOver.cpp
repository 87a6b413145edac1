/*
 * Connects to the running copy's socket, checks who holds it, sends one message and waits for the
 * acknowledgement. Any step that fails returns false, and one deadline spans them all.
 */
#include "app/shell/InstanceHandOver.hpp"

#include "core/base/Diagnostics.hpp"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace norvalle {

bool handOverToRunningCopy(const QString& socketName, const InstanceMessage& message,
                           std::chrono::milliseconds patience, const PeerUidReader& peerUid) {
    auto line = encodeInstanceMessage(message);
    if (line.size() > maxInstanceMessageBytes)
        return false;
    // Each wait gets only what is left: with 2000 ms, a connection that takes 500 leaves 1500 for
    // the rest.
    QDeadlineTimer deadline(patience);
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    // Has to come before the write, since the message must not reach another user's process.
    if (!peerIsThisUser(peerUid, socket.socketDescriptor())) {
        socket.abort();
        Diagnostics::report("SingleInstance",
                            "the hand-over socket belongs to another user; it was not used");
        return false;
    }
    socket.write(line);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray answer;
    // The acknowledgement may arrive in pieces, so reading goes on until its full length is there.
    // A timeout or a closed connection leaves it short, and the comparison below then fails.
    while (answer.size() < instanceAcknowledgement.size()) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.read(instanceAcknowledgement.size() - answer.size());
    }
    return answer == instanceAcknowledgement;
}

} // namespace norvalle
