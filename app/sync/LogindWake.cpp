#include "app/sync/LogindWake.hpp"

#include <QDBusConnection>

namespace norvalle {

LogindWake::LogindWake(QObject* parent) : QObject(parent) {}

void LogindWake::onEveryWake(std::function<void()> handler) {
    // Followed from the first listener on: the system bus is not worth a moment of the
    // start before anything listens, which the sync does after the first frame.
    if (handlers_.empty())
        QDBusConnection::systemBus().connect(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
            this, SLOT(prepareForSleep(bool)));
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
