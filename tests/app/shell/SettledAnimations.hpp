#pragma once

// Waiting for a widget's animations, such as a toast's entrance, to end.

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace norvalle {

// Runs the event loop until no animation under `view` runs (a generous bound).
inline void settleAnimations(QWidget& view) {
    const auto running = [&] {
        for (auto* animation : view.findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (running() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

} // namespace norvalle
