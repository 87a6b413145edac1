#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace norvalle {

// A notification server of the tests' own on the session bus: it takes the name
// org.freedesktop.Notifications on a connection of its own, records every
// notification it receives and clicks them on request.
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

    NotificationServer();
    ~NotificationServer() override;

    bool isRegistered() const { return registered_; }
    const std::vector<Received>& received() const { return received_; }

    // The user clicks the notification: the action is invoked, then it closes.
    void click(uint id, const QString& action = "default");

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void emitSignal(const char* name, const QVariantList& arguments);

    QDBusConnection connection_;
    bool registered_ = false;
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
