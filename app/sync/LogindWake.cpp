#include "app/sync/LogindWake.hpp"

#include <QDBusConnection>

namespace norvalle {

LogindWake::LogindWake(QObject* parent) : QObject(parent) {
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(prepareForSleep(bool)));
}

void LogindWake::onEveryWake(std::function<void()> handler) {
    handlers_.push_back(std::move(handler));
}

void LogindWake::prepareForSleep(bool sleeping) {
    if (sleeping) {
        return;
    }
    for (const auto& handler : handlers_) {
        handler();
    }
}

} // namespace norvalle
