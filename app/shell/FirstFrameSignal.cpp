/*
 * Waits for a window's first expose, or for a time limit, and emits one signal for whichever comes
 * first.
 */
#include "app/shell/FirstFrameSignal.hpp"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace norvalle {

FirstFrameSignal::FirstFrameSignal(QWidget& window, std::chrono::milliseconds patience)
    : window_(window.windowHandle()) {
    if (window_ && window_->isExposed()) {
        // Even for an exposed window the signal waits a turn, so the creator can connect to it
        // after construction.
        QTimer::singleShot(0, this, &FirstFrameSignal::tell);
        return;
    }
    if (window_)
        window_->installEventFilter(this);
    QTimer::singleShot(patience, this, &FirstFrameSignal::tell);
}

bool FirstFrameSignal::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the window paints for this expose: the turn after it.
    if (watched == window_ && event->type() == QEvent::Expose) {
        window_->removeEventFilter(this);
        QTimer::singleShot(0, this, &FirstFrameSignal::tell);
    }
    // The expose is only observed; the window must still receive it to paint.
    return false;
}

void FirstFrameSignal::tell() {
    // The patience timer is not stopped by an expose, so a second call is normal and ends here.
    if (told_)
        return;
    told_ = true;
    if (window_)
        window_->removeEventFilter(this);
    emit shown();
}

} // namespace norvalle
