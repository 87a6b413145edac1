#pragma once

// When the backup is offered to a user who keeps things only on this computer: the
// member "backupOffer" of the built-in resource "sync".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace norvalle {

struct BackupOfferSettings {
    // The active things from which the offer may be made; none: never offered.
    std::optional<std::int64_t> afterThings;
    // The days to wait after the first, second, ... decline.
    std::vector<std::int64_t> againAfterDays;

    // Reads "backupOffer" of "sync.json": {"afterThings": n, "againAfterDays": [...]},
    // each member optional, the whole object too. BrokenResource, naming the key, for a
    // member of another kind or a count or wait below zero.
    static BackupOfferSettings load(const std::filesystem::path& file);
    bool operator==(const BackupOfferSettings&) const = default;
};

} // namespace norvalle
