#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>

namespace norvalle::testing {

// The one offscreen application of the test program: fonts need a QGuiApplication,
// D-Bus replies an event loop. Never destroyed: at exit Qt's thread storage is gone
// before static objects are.
inline QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "test_app_presentation";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication* app = new QApplication(argc, argv);
    return *app;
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
