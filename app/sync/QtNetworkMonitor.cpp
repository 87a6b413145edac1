#include "app/sync/QtNetworkMonitor.hpp"

#include <QNetworkInformation>

namespace norvalle {

void QtNetworkMonitor::start(std::function<void(bool satisfied)> handler) {
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        return;
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    auto report = [handler](QNetworkInformation::Reachability reachability) {
        // Unknown says nothing: a backend that cannot tell must not stop the sync.
        if (reachability != QNetworkInformation::Reachability::Unknown) {
            handler(reachability == QNetworkInformation::Reachability::Online);
        }
    };
    connect(information, &QNetworkInformation::reachabilityChanged, this, report);
    report(information->reachability());
}

} // namespace norvalle
