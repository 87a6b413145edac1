#pragma once

#include "tests/support/OffscreenApplication.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace norvalle::testing {

// The one offscreen application of the test program: fonts need a QGuiApplication,
// D-Bus replies an event loop.
inline QGuiApplication& application() {
    return offscreenApplication("test_app_presentation");
}

// Runs the event loop until the condition holds or the time is up; the condition's
// last answer.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    application();
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace norvalle::testing
