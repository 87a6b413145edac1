/*
 * Takes each descriptor the listener accepts, checks its user, wraps it in a QLocalSocket and
 * reads one line from it. A good line is acknowledged first and emitted afterwards; a bad one is
 * reported and the connection aborted. The "answered" property on the socket marks it as settled
 * in both cases, so bytes that still arrive are discarded.
 */
#include "app/shell/InstanceServer.hpp"

#include "core/base/Diagnostics.hpp"

#include <QLocalSocket>
#include <QTimer>
#include <QVariant>
#include <chrono>
#include <unistd.h>

namespace norvalle {
namespace {

// A connection that has not sent its line by then is closed.
constexpr std::chrono::milliseconds patience{5000};

} // namespace

InstanceServer::InstanceServer(QString socketName, PeerUidReader peerUid, QObject* parent)
    : QObject(parent), socketName_(std::move(socketName)), peerUid_(std::move(peerUid)) {
    connect(&listener_, &InstanceListener::accepted, this, &InstanceServer::accept);
}

bool InstanceServer::listen() {
    std::string failure;
    if (listener_.listen(socketName_, failure))
        return true;
    Diagnostics::report("SingleInstance", "the hand-over socket does not open: " + failure);
    return false;
}

bool InstanceServer::listenAgainIfTaken() {
    if (listener_.holdsItsPath())
        return true;
    return listen();
}

void InstanceServer::close() {
    listener_.close();
}

void InstanceServer::accept(int descriptor) {
    // The descriptor is still a bare number owned here, so a refusal has to close it by hand.
    if (!peerIsThisUser(peerUid_, descriptor)) {
        ::close(descriptor);
        Diagnostics::report("SingleInstance", "a connection of another user was refused");
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    // The socket is the timer's context, so the call is dropped when the socket is deleted first.
    QTimer::singleShot(patience, socket, [socket] { socket->abort(); });
    // Bytes buffered before readyRead was connected would otherwise wait for the next arrival.
    if (socket->bytesAvailable() > 0)
        read(socket);
}

void InstanceServer::read(QLocalSocket* socket) {
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    if (!socket->canReadLine()) {
        // An unfinished line is left to grow until it reaches the limit, which bounds what a
        // sender can make this copy hold.
        if (socket->bytesAvailable() >= maxInstanceMessageBytes)
            drop(socket, "a message over 16 KiB was dropped");
        return;
    }
    // The read is capped, so a line that is too long comes back without its newline and fails the
    // next check.
    auto line = socket->readLine(maxInstanceMessageBytes + 1);
    if (!line.endsWith('\n')) {
        drop(socket, "a message over 16 KiB was dropped");
        return;
    }
    line.chop(1);
    auto message = decodeInstanceMessage(line);
    if (!message) {
        drop(socket, "a message that is not a hand-over was dropped");
        return;
    }
    socket->setProperty("answered", true);
    socket->write(instanceAcknowledgement.data(), instanceAcknowledgement.size());
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(*message);
}

void InstanceServer::drop(QLocalSocket* socket, const char* why) {
    Diagnostics::report("SingleInstance", why);
    socket->setProperty("answered", true);
    // The disconnected signal only schedules the deletion, so the pointer stays valid until
    // control is back in the event loop.
    socket->abort();
}

} // namespace norvalle
