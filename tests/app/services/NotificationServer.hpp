#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <vector>

namespace norvalle {

// A notification server of the tests' own on the session bus: it takes the name
// org.freedesktop.Notifications on a connection of its own (so each server has its
// own unique name), answers with its capabilities and information, records every
// notification it receives and clicks them on request. It answers from a thread of
// its own, as a server in another process would, so the display's blocking calls
// reach it.
class NotificationServer : public QDBusVirtualObject {
public:
    struct Received {
        uint id = 0;
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };

    explicit NotificationServer(QStringList capabilities = {"actions", "body"});
    ~NotificationServer() override;

    bool isRegistered() const { return registered_; }
    std::vector<Received> received() const;
    // How often GetCapabilities was called.
    int capabilityQueries() const;

    // The user clicks the notification: the action is invoked, then it closes.
    void click(uint id, const QString& action = "default");

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void emitSignal(const char* name, const QVariantList& arguments);
    void notify(const QDBusMessage& message, const QDBusConnection& connection);

    const QStringList capabilities_;
    QThread thread_;
    QDBusConnection connection_;
    bool registered_ = false;
    mutable QMutex mutex_;
    // Guarded by mutex_.
    int capabilityQueries_ = 0;
    uint nextId_ = 1;
    std::vector<Received> received_;
};

// Runs the event loop until `done` holds or five seconds passed; returns `done()`.
template <class Done> bool waitFor(Done done);

} // namespace norvalle

#include <QCoreApplication>
#include <QElapsedTimer>

template <class Done> bool norvalle::waitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}
