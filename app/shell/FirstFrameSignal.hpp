#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <chrono>

class QWidget;

namespace norvalle {

// Tells once that a shown window's first frame is on the screen: one event-loop turn
// after the window was first exposed, as Qt paints a widget window while it handles
// that expose. A window that stays unexposed (minimised, on another desktop) is told
// after `patience`, so that what waits for the frame does not wait for ever.
class FirstFrameSignal final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultPatience{2000};

    // Watches `window`, which is shown already.
    explicit FirstFrameSignal(QWidget& window,
                              std::chrono::milliseconds patience = defaultPatience);

signals:
    void shown();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void tell();

    QPointer<QWindow> window_;
    bool told_ = false;
};

} // namespace norvalle
