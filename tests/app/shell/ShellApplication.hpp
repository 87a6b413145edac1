#pragma once

#include "tests/support/OffscreenApplication.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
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

// The visible top-level window of type `Window`; none when none is shown.
template <class Window> Window* shownWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = dynamic_cast<Window*>(window); shown && shown->isVisible())
            return shown;
    return nullptr;
}

} // namespace norvalle::testing
