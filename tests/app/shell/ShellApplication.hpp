#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>

namespace norvalle::testing {

// The one application of the test program, never destroyed: at exit Qt's thread
// storage is gone before static objects are.
inline QApplication& shellApplication() {
    static int argc = 1;
    static char name[] = "test_app_shell";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static auto* app = new QApplication(argc, argv);
    return *app;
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
