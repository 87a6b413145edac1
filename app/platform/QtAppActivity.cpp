// The activity from QGuiApplication::applicationStateChanged.
#include "app/platform/QtAppActivity.hpp"

#include <QGuiApplication>

namespace norvalle {

QtAppActivity::QtAppActivity()
    : connection_(QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged,
                                   [this](Qt::ApplicationState state) { stateChanged(state); })),
      wasActive_(isActive()) {}

QtAppActivity::~QtAppActivity() {
    QObject::disconnect(connection_);
}

bool QtAppActivity::isActive() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

AppActivity::WaitId QtAppActivity::whenNextActive(Listener listener) {
    waits_.emplace(++lastId_, std::move(listener));
    return lastId_;
}

void QtAppActivity::cancelWait(WaitId id) {
    waits_.erase(id);
    due_.erase(id);
}

void QtAppActivity::stateChanged(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    const bool becameActive = active && !wasActive_;
    wasActive_ = active;
    if (!becameActive)
        return;
    // A listener may wait again, or cancel a wait that is due now: only the waits that
    // began before this activation are called, each unless it was cancelled meanwhile.
    due_ = std::move(waits_);
    waits_.clear();
    while (!due_.empty()) {
        auto first = due_.begin();
        Listener listener = std::move(first->second);
        due_.erase(first);
        listener();
    }
}

} // namespace norvalle
