#pragma once

// Wake notices from logind: its PrepareForSleep(false) signal on the system bus.

#include "app/sync/SyncPlatform.hpp"

#include <QObject>
#include <functional>
#include <vector>

namespace norvalle {

// Without a system bus or logind, no wake is ever reported.
class LogindWake final : public QObject, public WakeNotices {
    Q_OBJECT

public:
    explicit LogindWake(QObject* parent = nullptr);
    void onEveryWake(std::function<void()> handler) override;

private slots:
    void prepareForSleep(bool sleeping);

private:
    std::vector<std::function<void()>> handlers_;
};

} // namespace norvalle
