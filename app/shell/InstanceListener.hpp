#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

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

    // Listens on `path`, replacing what is there; the socket is the user's alone (0600)
    // before it takes any connection. False, with the reason, when it does not open.
    bool listen(const QString& path, std::string& failure);
    // Stops listening and removes the socket.
    void close();
    bool isListening() const { return descriptor_ >= 0; }

signals:
    // A connected descriptor, which the receiver now owns.
    void accepted(int descriptor);

private:
    void acceptWaiting();
    void pauseForDescriptors();

    int descriptor_ = -1;
    QString path_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;
    bool short_ = false;
};

} // namespace norvalle
