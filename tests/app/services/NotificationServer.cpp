/*
 * Stands in for the desktop's notification service during tests. Bus calls arrive at handleMessage
 * on the worker thread; a Notify call goes on to notify, which stores it and answers with a fresh
 * id. The test thread reads the record through received and capabilityQueries, so these share one
 * mutex with the handlers. click works the other way and sends signals out over the same
 * connection.
 */
#include "tests/app/services/NotificationServer.hpp"

#include <QDBusArgument>
#include <QDBusMessage>

namespace norvalle {
namespace {

// The interface string doubles as the bus name the server registers.
const char* const path = "/org/freedesktop/Notifications";
const char* const interface = "org.freedesktop.Notifications";

} // namespace

// A failed object registration skips the request for the name, and registered_ stays false in
// either case, so a test can check isRegistered first.
NotificationServer::NotificationServer(QStringList capabilities)
    : capabilities_(std::move(capabilities)),
      connection_(
          QDBusConnection::connectToBus(QDBusConnection::SessionBus, "notification-server")) {
    thread_.start();
    // Moved before registering, so that the first call already finds the object living on the
    // worker thread.
    moveToThread(&thread_);
    registered_ =
        connection_.registerVirtualObject(path, this) && connection_.registerService(interface);
}

// The name and the object go first so that no new calls are routed here; wait then blocks until
// the thread has ended, since a QThread must not be destroyed while running.
NotificationServer::~NotificationServer() {
    connection_.unregisterService(interface);
    connection_.unregisterObject(path);
    thread_.quit();
    thread_.wait();
    QDBusConnection::disconnectFromBus("notification-server");
}

// Returns a copy, which the caller can walk while the worker thread appends.
std::vector<NotificationServer::Received> NotificationServer::received() const {
    QMutexLocker lock(&mutex_);
    return received_;
}

int NotificationServer::capabilityQueries() const {
    QMutexLocker lock(&mutex_);
    return capabilityQueries_;
}

void NotificationServer::click(uint id, const QString& action) {
    emitSignal("ActionInvoked", {id, action});
    // The cast keeps the argument a D-Bus "u", as introspect declares it; a plain 2 would go out
    // as "i".
    emitSignal("NotificationClosed", {id, uint(2)});
}

void NotificationServer::emitSignal(const char* name, const QVariantList& arguments) {
    auto message = QDBusMessage::createSignal(path, interface, name);
    message.setArguments(arguments);
    connection_.send(message);
}

QString NotificationServer::introspect(const QString&) const {
    return R"(<interface name="org.freedesktop.Notifications">
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method>
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
  </method>
  <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
</interface>)";
}

bool NotificationServer::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
    // notify indexes arguments 0 to 7, so a Notify with, say, seven arguments falls through to the
    // error reply.
    if (message.interface() == interface && message.member() == "Notify" &&
        message.arguments().size() == 8) {
        notify(message, connection);
    } else if (message.interface() == interface && message.member() == "GetCapabilities") {
        QMutexLocker lock(&mutex_);
        ++capabilityQueries_;
        connection.send(message.createReply(QVariant(capabilities_)));
    } else if (message.interface() == interface && message.member() == "GetServerInformation") {
        connection.send(message.createReply(QVariantList{
            QString("test server"), QString("Norvalle tests"), QString("1"), QString("1.2")}));
    } else {
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, "not served here"));
    }
    // Tells QtDBus that the message was dealt with, which holds for the error reply too.
    return true;
}

void NotificationServer::notify(const QDBusMessage& message, const QDBusConnection& connection) {
    const auto arguments = message.arguments();
    QMutexLocker lock(&mutex_);
    Received notification;
    notification.id = nextId_++;
    notification.appName = arguments[0].toString();
    notification.icon = arguments[2].toString();
    notification.summary = arguments[3].toString();
    notification.body = arguments[4].toString();
    notification.actions = qdbus_cast<QStringList>(arguments[5]);
    notification.hints = qdbus_cast<QVariantMap>(arguments[6]);
    notification.timeout = arguments[7].toInt();
    // Recorded before the reply is sent: a caller that has its id can count on received containing
    // the notification.
    received_.push_back(notification);
    connection.send(message.createReply(QVariant::fromValue(notification.id)));
}

} // namespace norvalle
