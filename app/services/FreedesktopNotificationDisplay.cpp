/*
 * Talks to the notification server over D-Bus. Sending a notification does not wait for the
 * answer; the id in the reply becomes its key in shown_. The server's later signals carry that id,
 * come in through signals_ and are looked up there, leading to onActivated or to the entry's
 * removal. Before sending, show may block for up to five seconds while it asks a server it does
 * not know yet whether it reads markup.
 */
#include "app/services/FreedesktopNotificationDisplay.hpp"

#include "core/base/Diagnostics.hpp"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace norvalle {
namespace {

const char* const applicationName = "Norvalle";
// The desktop entry and icon name of the application.
const char* const desktopEntry = "norvalle";
const char* const bodyMarkupCapability = "body-markup";

// The body as a server that reads markup shows plain text: only "&", "<" and ">"
// have a meaning there.
QString markupEscaped(const QString& text) {
    // Each original character is looked at once, so the ampersands that the replacements bring in
    // are not escaped again: "a<b" grows from 3 characters to 6.
    QString escaped;
    escaped.reserve(text.size());
    for (QChar character : text) {
        if (character == u'&')
            escaped += u"&amp;";
        else if (character == u'<')
            escaped += u"&lt;";
        else if (character == u'>')
            escaped += u"&gt;";
        else
            escaped += character;
    }
    return escaped;
}

} // namespace

FreedesktopNotificationDisplay::FreedesktopNotificationDisplay(QDBusConnection connection)
    : connection_(std::move(connection)) {
    // Naming the service makes the bus library accept these signals only from the
    // connection that owns the name.
    connection_.connect(service, path, interface, "ActionInvoked", &signals_,
                        SLOT(actionInvoked(uint, QString)));
    connection_.connect(service, path, interface, "NotificationClosed", &signals_,
                        SLOT(notificationClosed(uint, uint)));
}

// The arguments must stay equal to the constructor's, as only a connection that matches them is
// removed.
FreedesktopNotificationDisplay::~FreedesktopNotificationDisplay() {
    connection_.disconnect(service, path, interface, "ActionInvoked", &signals_,
                           SLOT(actionInvoked(uint, QString)));
    connection_.disconnect(service, path, interface, "NotificationClosed", &signals_,
                           SLOT(notificationClosed(uint, uint)));
}

bool FreedesktopNotificationDisplay::isAvailable() {
    if (!hasBus())
        return false;
    return answers(
        connection_.call(serverInformationCall(), QDBus::Block, answerTimeoutMilliseconds));
}

void FreedesktopNotificationDisplay::checkAvailable(std::function<void(bool)> done) {
    if (!hasBus()) {
        done(false);
        return;
    }
    // The watcher is a child of checks_, so it is destroyed with the display and `done` is then
    // not called.
    auto* watcher = new QDBusPendingCallWatcher(
        connection_.asyncCall(serverInformationCall(), answerTimeoutMilliseconds), &checks_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &checks_,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         // Deleted later because the watcher is still emitting the signal that
                         // runs this.
                         finished->deleteLater();
                         done(answers(finished->reply()));
                     });
}

bool FreedesktopNotificationDisplay::hasBus() const {
    if (connection_.isConnected())
        return true;
    Diagnostics::report("Notifications",
                        "no session bus: " + connection_.lastError().message().toStdString());
    return false;
}

QDBusMessage FreedesktopNotificationDisplay::serverInformationCall() {
    return QDBusMessage::createMethodCall(service, path, interface, "GetServerInformation");
}

bool FreedesktopNotificationDisplay::answers(const QDBusMessage& answer) {
    if (answer.type() != QDBusMessage::ReplyMessage) {
        Diagnostics::report("Notifications",
                            "no notification server answered: " + answer.errorName().toStdString() +
                                ": " + answer.errorMessage().toStdString());
        return false;
    }
    return true;
}

bool FreedesktopNotificationDisplay::serverReadsBodyMarkup() {
    if (!connection_.isConnected())
        return false;
    // The owner is looked up each time, so a server restarted under a new unique name is asked for
    // its capabilities again. With no owner the reply is invalid and the call below goes out.
    QDBusReply<QString> owner = connection_.interface()->serviceOwner(service);
    if (owner.isValid() && !knownServer_.isEmpty() && owner.value() == knownServer_)
        return bodyMarkup_;
    // Starts the server when none runs; a failure is not remembered, and the
    // notification that follows reports it.
    auto answer = connection_.call(
        QDBusMessage::createMethodCall(service, path, interface, "GetCapabilities"), QDBus::Block,
        answerTimeoutMilliseconds);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 1)
        return false;
    // The sender of the reply is kept rather than the owner read above, as there may have been
    // none until the call started the server.
    knownServer_ = answer.service();
    bodyMarkup_ =
        qdbus_cast<QStringList>(answer.arguments().front()).contains(bodyMarkupCapability);
    return bodyMarkup_;
}

void FreedesktopNotificationDisplay::show(const PendingNotification& notification,
                                          const NotificationPresentation& presentation) {
    QVariantMap hints;
    hints.insert("desktop-entry", desktopEntry);
    // Sound is left to the server only when both the presentation and the notification allow it.
    if (!presentation.sound || !notification.sound)
        hints.insert("suppress-sound", true);
    // The summary is plain text for every server; only the body may be read as markup.
    auto body = QString::fromStdString(notification.body);
    if (serverReadsBodyMarkup())
        body = markupEscaped(body);
    // Servers show the summary as the headline; the user's own notifications, which name
    // nobody, carry the program's name there instead of a blank line.
    const QString summary = notification.title.empty() ? QString(applicationName)
                                                       : QString::fromStdString(notification.title);
    auto call = QDBusMessage::createMethodCall(service, path, interface, "Notify");
    // The casts fix the D-Bus types the method expects, such as an unsigned id and a signed
    // timeout. Id 0 replaces no earlier notification, the actions are pairs of key and label, here
    // one pair with an empty label, and -1 leaves the expiry to the server.
    call << QString(applicationName) << uint(0) << QString(desktopEntry) << summary << body
         << QStringList{QString(NotificationCenter::defaultActionIdentifier.data()), QString()}
         << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call), &signals_);
    // The notification is captured by value because the reply comes after show has returned. The
    // watcher ends with signals_, a member, so `this` still exists when the reply is handled.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &signals_,
                     [this, notification](QDBusPendingCallWatcher* finished) {
                         QDBusPendingReply<uint> reply = *finished;
                         finished->deleteLater();
                         if (reply.isError()) {
                             Diagnostics::report("Notifications",
                                                 "the notification server refused a "
                                                 "notification: " +
                                                     reply.error().name().toStdString());
                             return;
                         }
                         shown_[reply.value()] = notification;
                     });
}

void FreedesktopNotificationDisplay::actionInvoked(uint id, const std::string& actionKey) {
    // Signals can be about other programs' notifications, whose ids are not found here.
    auto found = shown_.find(id);
    if (found == shown_.end())
        return;
    // A copy, so that the entry may be erased while the handler runs without taking the
    // notification from under it.
    auto notification = found->second;
    if (onActivated)
        onActivated(notification, actionKey);
}

// An id not shown from here erases nothing. Without this step shown_ would keep closed
// notifications.
void FreedesktopNotificationDisplay::notificationClosed(uint id) {
    shown_.erase(id);
}

} // namespace norvalle
