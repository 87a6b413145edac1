#pragma once

// Waiting for a window to come to rest before it is judged: what was posted to it handled
// (a refresh due at the next turn, a layout pass) and its animations, such as a toast's
// entrance or the pile's strip coming in, ended, however slowly the machine runs them.

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace norvalle {

// Runs the event loop until no animation under `view` has run for a few turns in a row,
// so that one started by an event still waiting is waited for too (a generous bound).
inline void settleAnimations(QWidget& view) {
    const auto running = [&] {
        for (auto* animation : view.findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        return false;
    };
    constexpr int quietTurns = 3;
    QElapsedTimer waited;
    waited.start();
    for (int quiet = 0; quiet < quietTurns && waited.elapsed() < 10'000;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        quiet = running() ? 0 : quiet + 1;
    }
}

// The window at rest as a person sees it: its animations ended, then a few more turns
// for the views that lay themselves out again after their widgets did.
inline void settleWindow(QWidget& window) {
    settleAnimations(window);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
}

} // namespace norvalle
