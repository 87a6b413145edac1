#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace norvalle {

// Turns SIGTERM and SIGINT (the session ending, a terminal's Ctrl+C) into a quit
// request on the interface thread: the handler only writes a byte into a pipe that
// the event loop watches. One per process; destroying it restores the default
// handlers.
class QuitSignals final : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested();

private:
    void drain();

    int ends_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace norvalle
