#include "app/sync/SyncResources.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {

std::optional<SyncResources> SyncResources::load(const std::filesystem::path& folder,
                                                 const Domains& domains) {
    try {
        // Domains::load has checked that the host is a bare host with an optional port.
        return SyncResources{SyncTiming::load(folder / "sync.json"),
                             CloudLimits::load(folder / "cloud.openapi.json"),
                             "https://" + domains.hosts.api, domains.serverName(),
                             BackupOfferSettings::load(folder / "sync.json")};
    } catch (const BrokenResource& broken) {
        Diagnostics::report("Resources", broken.what());
        return std::nullopt;
    }
}

} // namespace norvalle
