#pragma once

// The application's activity as Qt's application-state notices tell it: active while
// one of its windows has the desktop's focus.

#include "app/model/state/AppActivity.hpp"

#include <QMetaObject>
#include <map>

namespace norvalle {

// Create it after the QGuiApplication, on its thread; it must not outlive the
// application, nor be destroyed by one of its listeners.
class QtAppActivity final : public AppActivity {
public:
    QtAppActivity();
    ~QtAppActivity() override;
    QtAppActivity(const QtAppActivity&) = delete;
    QtAppActivity& operator=(const QtAppActivity&) = delete;

    bool isActive() const override;
    WaitId whenNextActive(Listener listener) override;
    void cancelWait(WaitId id) override;

private:
    void stateChanged(Qt::ApplicationState state);

    QMetaObject::Connection connection_;
    // Whether the last notice (or the state at creation) was active, so that a repeated
    // active notice is no new activation.
    bool wasActive_;
    std::map<WaitId, Listener> waits_;
    // The waits being called for the activation in progress.
    std::map<WaitId, Listener> due_;
    WaitId lastId_ = 0;
};

} // namespace norvalle
