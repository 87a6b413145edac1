#pragma once

// The sync driver's built-in resources and the service's address, read and checked
// once at start-up.

#include "app/presentation/Domains.hpp"
#include "app/sync/BackupOfferSettings.hpp"
#include "app/sync/SyncTiming.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace norvalle {

struct SyncResources {
    SyncTiming timing;
    CloudLimits limits;
    // "https://" and the api host, without path or trailing slash.
    std::string baseURL;
    // The api host with ":" and its port when it names one: keys the token, the saved
    // account state and the book's owner.
    std::string serverName;
    // When the backup is offered, from "sync.json".
    BackupOfferSettings backupOffer;

    // Reads "sync.json" and "cloud.openapi.json" from the resource folder. A broken one
    // is a corrupt install: one diagnostic line names the file and the key, and the
    // answer is none, on which the start stops.
    static std::optional<SyncResources> load(const std::filesystem::path& folder,
                                             const Domains& domains);
};

} // namespace norvalle
