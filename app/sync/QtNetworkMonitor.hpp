#pragma once

// The network path from Qt's network information (NetworkManager's backend on most
// desktops): satisfied while the reachability is online.

#include "app/sync/SyncPlatform.hpp"

#include <QObject>

namespace norvalle {

// Reports nothing when no backend loads: the driver then takes the network as up.
class QtNetworkMonitor final : public QObject, public NetworkMonitor {
    Q_OBJECT

public:
    explicit QtNetworkMonitor(QObject* parent = nullptr) : QObject(parent) {}
    void start(std::function<void(bool satisfied)> handler) override;
};

} // namespace norvalle
