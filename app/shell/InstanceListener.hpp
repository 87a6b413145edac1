#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <utility>

class QSocketNotifier;

namespace norvalle {

// A listening local socket that hands on each connection it accepts. Unlike
// QLocalServer, which closes for good on a failed accept, it keeps listening: when the
// process has no descriptor left it says so, pauses and tries again, and the
// connections wait in the socket's queue meanwhile.
class InstanceListener final : public QObject {
    Q_OBJECT

public:
    explicit InstanceListener(QObject* parent = nullptr);
    ~InstanceListener() override;

    // Listens on `path`, replacing a socket that no process answers on; the socket is
    // the user's alone (0600) before it takes any connection. False, with the reason,
    // when it does not open or a live process listens there.
    bool listen(const QString& path, std::string& failure);
    // Stops listening and removes the socket, unless another has taken its path.
    void close();
    bool isListening() const { return descriptor_ >= 0; }
    // Listening, and the path still leads to this socket: launches find it.
    bool holdsItsPath() const;

signals:
    // A connected descriptor, which the receiver now owns.
    void accepted(int descriptor);

private:
    void acceptWaiting();
    void pauseForDescriptors();

    int descriptor_ = -1;
    QString path_;
    // The socket's file as bound (device, inode), to tell it from one put in its place.
    std::optional<std::pair<dev_t, ino_t>> boundFile_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;
    bool short_ = false;
};

} // namespace norvalle
