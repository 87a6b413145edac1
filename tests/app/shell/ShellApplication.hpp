#pragma once

#include "tests/support/OffscreenApplication.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace norvalle::testing {

// The one application of the test program.
inline QApplication& shellApplication() {
    return offscreenApplication("test_app_shell");
}

// Runs the event loop until the condition holds or the time is up; the condition's
// last answer.
inline bool runUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    shellApplication();
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace norvalle::testing
